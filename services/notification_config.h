#pragma once
// The reminders' texts and delays. The texts are looked up once, at the first use, in
// the language current then, and kept for the rest of the run.
#include <string>

namespace Tamarow::Plus {

struct NotificationConfig {
  std::string NoticeTitle;
  int life_full_time = 4500;
  std::string lift_full;
  int next_day_time = 86400;
  std::string next_day_text;
  int day3_time = 259200;
  std::string day3_text;
  int day7_time = 604800;
  std::string day7_text;

  /// The texts of this run (looked up on the first call).
  static const NotificationConfig& Get();
  /// Forgets the texts, so that the next Get looks them up again (tests).
  static void Reset();
};

}  // namespace Tamarow::Plus
