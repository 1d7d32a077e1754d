#include "services/notification.h"

#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "services/notification_config.h"

namespace Tamarow::Plus {

namespace {
constexpr const char* kBellIcon = "icon_bell";
}

std::vector<qe::LocalNotification> Notification::Reminders() {
  const NotificationConfig& c = NotificationConfig::Get();
  const std::string color = qe::HexColor(1.f, 0.3f, 0.15f, 1.f);
  // Each row pairs a delay in seconds with a pointer to a text in the config. The four texts are
  // used twice: day3_text after 259200 seconds, which is 3 days, and again after 150000 seconds,
  // about 41.7 hours.
  const std::pair<double, const std::string*> rows[] = {
      {259200, &c.day3_text},    {604800, &c.day7_text}, {4500, &c.lift_full},   {86400, &c.next_day_text},
      {150000, &c.day3_text},    {300000, &c.day7_text}, {40000, &c.lift_full},  {20000, &c.next_day_text}};
  std::vector<qe::LocalNotification> out;
  for (const auto& [delay, message] : rows) {
    qe::LocalNotification n;
    n.title = c.NoticeTitle;
    n.message = *message;
    n.delaySeconds = delay;
    n.smallIcon = kBellIcon;
    n.iconColor = color;
    out.push_back(std::move(n));
  }
  return out;
}

void Notification::OnEnable() {
  if (m_cleared) return;  // when the component is first enabled
  m_cleared = true;
  qe::Platform::Notifications().CancelAll();
}

void Notification::OnApplicationPause(bool paused) {
  qe::LogInfo("OnApplicationPause {}", paused ? "True" : "False");
  if (paused) {
    // A cancel still pending from a return just before must not withdraw these.
    CancelInvoke("CleanNotification");
    ScheduleReminders();
  } else {
    // CancelInvoke in the pause branch finds this timer by name, so the two strings must stay
    // equal.
    Invoke("CleanNotification", 1, [] { qe::Platform::Notifications().CancelAll(); });
  }
}

void Notification::OnApplicationQuit() { ScheduleReminders(); }

void Notification::ScheduleReminders() {
  // One set at most: a pause or quit soon after another leave (within the second before
  // a return's cancel) replaces the pending set instead of doubling it.
  qe::Platform::Notifications().CancelAll();
  for (const qe::LocalNotification& n : Reminders()) qe::Platform::Notifications().Schedule(n);
}

}  // namespace Tamarow::Plus
