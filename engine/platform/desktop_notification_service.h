#pragma once
// Desktop local notifications: nothing pops up, but every scheduled notification is kept
// in the table `notifications` of the store's file with the time it would fire, so a
// later run can show what is pending. Posts `notification` events.
#include <functional>
#include <vector>

#include "engine/platform/notification_service.h"

namespace qe {

class KvStore;

class DesktopNotificationService : public NotificationService {
 public:
  /// Seconds since the Unix epoch; tests pass their own clock.
  using Clock = std::function<double()>;
  static double WallClock();

  /// `store` must outlive this object; its file keeps the notifications.
  explicit DesktopNotificationService(KvStore& store, Clock clock = WallClock);

  bool Schedule(const LocalNotification& n) override;
  void CancelAll() override;
  std::vector<PendingNotification> Pending() const override;

 private:
  bool EnsureTable() const;

  KvStore& m_store;
  Clock m_clock;
};

}  // namespace qe
