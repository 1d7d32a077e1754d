/*
 * Fills the reminder texts on demand and keeps them in one shared optional. The title decides
 * whether a lookup counts: while it is empty, the result is handed out but not kept.
 */
#include "services/notification_config.h"

#include <optional>

#include "framework/localization/kova_localization.h"

namespace Tamarow::Plus {

namespace {
std::optional<NotificationConfig>& Current() {
  static std::optional<NotificationConfig> config;
  return config;
}

std::string Text(const char* key) {
  return LumoraEngine::Localization::KovaLocalization::GetValueOf(key).value_or("");
}
}  // namespace

const NotificationConfig& NotificationConfig::Get() {
  auto& config = Current();
  if (!config) {
    NotificationConfig c;
    c.NoticeTitle = Text("NoticeTitle");
    c.lift_full = Text("Notice01");
    c.next_day_text = Text("Notice02");
    c.day3_text = Text("Notice03");
    c.day7_text = Text("Notice04");
    // Before the tables are there, nothing is kept: the next use looks again.
    if (c.NoticeTitle.empty()) {
      // Static so that the returned reference outlives the call; the next unsuccessful lookup
      // overwrites its contents.
      static NotificationConfig lookup;
      lookup = std::move(c);
      return lookup;
    }
    config = std::move(c);
  }
  return *config;
}

// Destroys the kept texts, so a reference obtained from Get earlier must not be used afterwards.
void NotificationConfig::Reset() { Current().reset(); }

}  // namespace Tamarow::Plus
