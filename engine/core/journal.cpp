#include "engine/core/journal.h"

#include <iterator>

namespace qe {

Journal& Journal::Instance() {
  static Journal j;
  return j;
}

void Journal::Post(std::string kind, nlohmann::json fields) {
  if (!m_recording) return;
  if (m_entries.size() >= m_capacity) {
    m_entries.pop_front();
    ++m_dropped;
  }
  m_entries.push_back({m_clock ? *m_clock : 0.0, std::move(kind), std::move(fields)});
}

std::vector<JournalEntry> Journal::Drain(std::size_t* dropped) {
  std::vector<JournalEntry> out(std::make_move_iterator(m_entries.begin()), std::make_move_iterator(m_entries.end()));
  m_entries.clear();
  if (dropped) *dropped = m_dropped;
  m_dropped = 0;
  return out;
}

void Journal::SetCapacity(std::size_t entries) {
  m_capacity = entries > 0 ? entries : 1;
  while (m_entries.size() > m_capacity) {
    m_entries.pop_front();
    ++m_dropped;
  }
}

}  // namespace qe
