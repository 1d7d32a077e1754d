#pragma once
// A recording notification service for tests: scheduled notifications are kept in
// memory on a clock the test moves.
#include <string>
#include <vector>

#include "engine/platform/notification_service.h"

namespace qe {

class NullNotificationService : public NotificationService {
 public:
  bool Schedule(const LocalNotification& n) override;
  void CancelAll() override;
  std::vector<PendingNotification> Pending() const override;

  /// The test's clock, in seconds; notifications fire `delaySeconds` after scheduling.
  void SetNow(double seconds) { m_now = seconds; }
  void Advance(double seconds) { m_now += seconds; }
  /// Every call in order: "schedule:<title>|<message>|<delay>" or "cancelAll".
  const std::vector<std::string>& Log() const { return m_log; }
  int CancelCount() const { return m_cancels; }
  /// Every notification scheduled since the last cancel, fired or not, in order.
  const std::vector<PendingNotification>& Scheduled() const { return m_scheduled; }

 private:
  std::vector<PendingNotification> m_scheduled;
  std::vector<std::string> m_log;
  double m_now = 0;
  std::int64_t m_nextId = 1;
  int m_cancels = 0;
};

}  // namespace qe
