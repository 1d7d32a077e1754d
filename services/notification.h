#pragma once
// Reminder notifications: none is pending while the player is in the game. All are
// cancelled at start and one second after every return; leaving the game (pause or
// quit) replaces whatever is pending with the eight reminders, so one set at most is
// ever pending.
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/notification_service.h"

namespace Tamarow::Plus {

class Notification : public qe::ComponentOf<Notification> {
 public:
  /// The eight reminders in the order they are scheduled, with the current texts.
  static std::vector<qe::LocalNotification> Reminders();

  Notification() = default;
  Notification(const Notification& other) : ComponentOf(other) {}

  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void ScheduleReminders();
  bool m_cleared = false;
};

}  // namespace Tamarow::Plus
