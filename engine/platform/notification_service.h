#pragma once
// Local notifications: reminders the system shows after a delay, even when the game
// is not running.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

struct LocalNotification {
  std::string title;
  std::string message;
  double delaySeconds = 0;
  std::string smallIcon;
  std::string largeIcon;
  std::string iconColor;  ///< "#RRGGBB" or "#RRGGBBAA"; empty for the system's colour
  std::string channel;
};

struct PendingNotification {
  std::int64_t id = 0;
  LocalNotification notification;
  double fireAt = 0;  ///< seconds since the Unix epoch
};

/// Why a notification cannot be scheduled, or empty when it can.
std::string CheckNotification(const LocalNotification& n);
/// A colour of channels in 0..1 as "#RRGGBB", or "#RRGGBBAA" when `a` is below 1.
std::string HexColor(float r, float g, float b, float a = 1);
bool IsHexColor(std::string_view text);

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  /// False (and logged) when the notification is refused (see CheckNotification).
  virtual bool Schedule(const LocalNotification& n) = 0;
  virtual void CancelAll() = 0;
  /// The notifications still to come, soonest first.
  virtual std::vector<PendingNotification> Pending() const = 0;
};

}  // namespace qe
