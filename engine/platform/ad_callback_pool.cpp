/*
 * Hands out callback records by scanning for a free one, and finds them again by a serial that is
 * new at each use, so a stale serial finds nothing.
 */
#include "engine/platform/ad_callback_pool.h"

namespace qe {

PendingAdCallback& AdCallbackPool::Take(AdCallback what, const AdUnit& unit) {
  PendingAdCallback* record = nullptr;
  for (const auto& r : m_records)
    if (r->serial == 0) {
      record = r.get();
      break;
    }
  if (!record) record = m_records.emplace_back(std::make_unique<PendingAdCallback>()).get();
  record->serial = m_nextSerial++;
  record->what = what;
  record->unit = unit;  // copied into the room the record's texts already have
  return *record;
}

PendingAdCallback* AdCallbackPool::Find(std::uint64_t serial) {
  // Every free record carries serial 0 and would otherwise match.
  if (serial == 0) return nullptr;
  for (const auto& r : m_records)
    if (r->serial == serial) return r.get();
  return nullptr;
}

}  // namespace qe
