#include "engine/core/journal.h"

namespace qe {

Journal& Journal::Instance() {
  static Journal j;
  return j;
}

void Journal::Post(std::string kind, nlohmann::json fields) {
  if (!m_recording) return;
  m_entries.push_back({m_clock ? *m_clock : 0.0, std::move(kind), std::move(fields)});
}

std::vector<JournalEntry> Journal::Drain() {
  std::vector<JournalEntry> out;
  out.swap(m_entries);
  return out;
}

}  // namespace qe
