/*
 * Keeps accepted notifications in memory with an absolute fire time, which Pending compares with
 * the current clock to filter and sort them.
 */
#include "engine/platform/null_notification_service.h"

#include <algorithm>

#include <fmt/format.h>

namespace qe {

bool NullNotificationService::Schedule(const LocalNotification& n) {
  if (!CheckNotification(n).empty()) return false;
  m_log.push_back(fmt::format("schedule:{}|{}|{}", n.title, n.message, n.delaySeconds));
  // Scheduling at time 10 with a delay of 5 stores 15; later clock changes leave that value alone.
  m_scheduled.push_back({m_nextId++, n, m_now + n.delaySeconds});
  return true;
}

void NullNotificationService::CancelAll() {
  m_log.push_back("cancelAll");
  m_scheduled.clear();
  ++m_cancels;
}

std::vector<PendingNotification> NullNotificationService::Pending() const {
  std::vector<PendingNotification> out;
  for (const auto& p : m_scheduled)
    if (p.fireAt > m_now) out.push_back(p);
  // Stable, so notifications due at the same time stay in scheduling order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
  return out;
}

}  // namespace qe
