/*
 * Builds the desktop services, configures them for window or headless mode and installs them as
 * the current platform. Driver commands are routed to the ad or review simulator by their first
 * word.
 */
#include "engine/platform/desktop_platform.h"

#include "engine/core/log.h"

namespace qe {

DesktopPlatform::DesktopPlatform(KvStore& store, const DesktopPlatformOptions& options)
    : analytics(store),
      review(options.headless),
      share(options.dataDir),
      notifications(store),
      urls(!options.headless),
      device(store),
      m_previous(Platform::Current()) {
  device.SetScreenSize(options.screenWidth, options.screenHeight);
  share.UseSystemSheet(!options.headless);
  if (!options.deviceLanguage.empty()) {
    device.SetLanguageOverride(options.deviceLanguage);
  } else if (options.headless) {
    device.SetLanguageOverride("English");  // reproducible runs do not depend on the machine's locale
  }
  if (!options.headless && !options.dataDir.empty()) {
    if (ads.LoadSettings(options.dataDir / DesktopAdNetwork::kSettingsFileName))
      LogInfo("ads: simulator settings read from {}", (options.dataDir / DesktopAdNetwork::kSettingsFileName).string());
  }
  // Installed last, once the settings are applied. The locator receives pointers to members, and
  // m_previous was captured earlier, in the initialiser list.
  Platform::Install({&ads, &analytics, &review, &share, &notifications, &tracking, &urls, &device});
}

// Puts back what was current at construction, so nested instances must be destroyed in reverse
// order.
DesktopPlatform::~DesktopPlatform() { Platform::Install(m_previous); }

std::optional<std::string> DesktopPlatform::RunDriverCommand(const std::vector<std::string>& words) {
  if (words.empty()) return std::nullopt;
  const std::vector<std::string> args(words.begin() + 1, words.end());
  if (words[0] == "ads") return ads.RunCommand(args);
  if (words[0] == "review") return review.RunCommand(args);
  return std::nullopt;
}

}  // namespace qe
