#pragma once
// The desktop set of platform services, made and installed in the locator by the host
// for the lifetime of this object (the previous services come back afterwards).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/desktop_ad_network.h"
#include "engine/platform/desktop_analytics_service.h"
#include "engine/platform/desktop_device_info.h"
#include "engine/platform/desktop_notification_service.h"
#include "engine/platform/desktop_review_service.h"
#include "engine/platform/desktop_share_sheet.h"
#include "engine/platform/desktop_tracking_prompt.h"
#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/platform_services.h"

namespace qe {

class KvStore;

struct DesktopPlatformOptions {
  std::filesystem::path dataDir;  ///< shared pictures and ads.json
  /// Headless runs: addresses are recorded instead of opened, review requests succeed
  /// unless told otherwise, and the device language is English unless given.
  /// Window mode: addresses open in the browser, review requests fail (so the game's own
  /// rating window shows), the ad simulator reads ads.json, the language is the OS's.
  bool headless = false;
  std::string deviceLanguage;  ///< the host's --device-language; empty: the default above
  int screenWidth = 1080;
  int screenHeight = 1920;
};

class DesktopPlatform {
 public:
  /// `store` must be open and outlive this object.
  DesktopPlatform(KvStore& store, const DesktopPlatformOptions& options);
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  /// The driver's platform commands, `ads ...` and `review ...` (the command word
  /// first). nullopt when `words` is not one of them; else the error text, empty when
  /// it was carried out.
  std::optional<std::string> RunDriverCommand(const std::vector<std::string>& words);

  DesktopAdNetwork ads;
  DesktopAnalyticsService analytics;
  DesktopReviewService review;
  DesktopShareSheet share;
  DesktopNotificationService notifications;
  DesktopTrackingPrompt tracking;
  DesktopUrlOpener urls;
  DesktopDeviceInfo device;

 private:
  Platform::Installed m_previous;
};

}  // namespace qe
