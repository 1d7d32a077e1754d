/*
 * Records timestamped entries in a ring buffer until Drain hands them over, oldest first. Post
 * keeps ready json, while PostFixed packs small entries into the record itself and leaves building
 * the json to ToEntry at drain time. Both take their slot from NextRecord, which discards the
 * oldest entry once the capacity is reached and counts the loss for the next Drain.
 */
#include "engine/core/journal.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace qe {

namespace {

/// A field as the driver prints it.
void PutField(nlohmann::json& fields, const char* name, JournalField::Type type, long long number,
              std::string_view text) {
  switch (type) {
    case JournalField::Type::Bool: fields[name] = number != 0; break;
    case JournalField::Type::Int: fields[name] = number; break;
    // `number` carries the bit pattern of the double, not a converted value, so it is copied back
    // bytewise.
    case JournalField::Type::Double: {
      double v = 0;
      std::memcpy(&v, &number, sizeof v);
      fields[name] = v;
      break;
    }
    case JournalField::Type::Text: fields[name] = std::string(text); break;
  }
}

}  // namespace

Journal& Journal::Instance() {
  static Journal j;
  return j;
}

void Journal::DropOldest() {
  Record& r = m_ring[m_head];
  r.fields = nullptr;  // a dropped plain entry gives back what it held
  m_head = (m_head + 1) % m_ring.size();
  --m_count;
  ++m_dropped;
}

// Slots are reused without being cleared, so the caller must set `fixedKind` and whatever goes
// with it. With a capacity of 100 the ring grows from 0 to 64 to 100 slots, and from then on each
// new entry replaces the oldest.
Journal::Record& Journal::NextRecord() {
  if (m_count >= m_capacity) DropOldest();
  if (m_count == m_ring.size()) {
    // Full room but a larger window: grow, oldest first.
    const std::size_t grown = std::min(std::max<std::size_t>(64, m_ring.size() * 2), std::max(m_capacity, m_count + 1));
    std::vector<Record> ring(grown);
    for (std::size_t i = 0; i < m_count; ++i) ring[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
    m_ring = std::move(ring);
    m_head = 0;
  }
  Record& r = m_ring[(m_head + m_count) % m_ring.size()];
  ++m_count;
  r.t = m_clock ? *m_clock : 0.0;
  return r;
}

void Journal::Post(std::string kind, nlohmann::json fields) {
  if (!m_recording) return;
  Record& r = NextRecord();
  r.fixedKind = nullptr;
  r.kind = std::move(kind);
  r.fields = std::move(fields);
}

void Journal::PostFixed(const char* kind, std::span<const JournalField> fields) {
  if (!m_recording) return;
  std::size_t textBytes = 0;
  for (const JournalField& f : fields) textBytes += f.type == JournalField::Type::Text ? f.text.size() : 0;
  if (fields.size() > kFixedFields || textBytes > kFixedTextBytes) {
    // Too large for a fixed entry: kept as a plain one, the same once drained.
    nlohmann::json j = nlohmann::json::object();
    for (const JournalField& f : fields) PutField(j, f.name, f.type, f.number, f.text);
    Post(kind, std::move(j));
    return;
  }
  Record& r = NextRecord();
  // Kind and field names are kept as pointers, so they must stay valid until the drain; text is
  // copied.
  r.fixedKind = kind;
  r.kind.clear();
  r.fields = nullptr;
  r.fieldCount = 0;
  std::size_t offset = 0;
  for (const JournalField& f : fields) {
    FixedField& out = r.fixed[r.fieldCount++];
    out.name = f.name;
    out.type = f.type;
    out.number = f.number;
    // Texts lie end to end: "ab" and "cde" get offsets 0 and 2.
    out.textOffset = static_cast<std::uint8_t>(offset);
    out.textLength = static_cast<std::uint8_t>(f.text.size());
    if (!f.text.empty()) std::memcpy(r.text.data() + offset, f.text.data(), f.text.size());
    offset += f.text.size();
  }
}

// Moves a plain record's contents out, so each record can be converted only once.
JournalEntry Journal::ToEntry(Record& r) {
  if (!r.fixedKind) return {r.t, std::move(r.kind), std::exchange(r.fields, nullptr)};
  JournalEntry e{r.t, r.fixedKind, nlohmann::json::object()};
  for (std::size_t i = 0; i < r.fieldCount; ++i) {
    const FixedField& f = r.fixed[i];
    PutField(e.fields, f.name, f.type, f.number, std::string_view(r.text.data() + f.textOffset, f.textLength));
  }
  return e;
}

std::vector<JournalEntry> Journal::Drain(std::size_t* dropped) {
  std::vector<JournalEntry> out;
  out.reserve(m_count);
  for (std::size_t i = 0; i < m_count; ++i) out.push_back(ToEntry(m_ring[(m_head + i) % m_ring.size()]));
  // The ring keeps its slots for later entries.
  m_head = 0;
  m_count = 0;
  if (dropped) *dropped = m_dropped;
  m_dropped = 0;
  return out;
}

void Journal::SetCapacity(std::size_t entries) {
  // At least one, so that NextRecord always has a slot to give.
  m_capacity = entries > 0 ? entries : 1;
  while (m_count > m_capacity) DropOldest();
}

}  // namespace qe
