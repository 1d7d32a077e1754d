#include "engine/platform/platform_services.h"

#include "engine/platform/test_ad_network.h"
#include "engine/platform/test_analytics_service.h"
#include "engine/platform/test_device_info.h"
#include "engine/platform/test_notification_service.h"
#include "engine/platform/test_review_service.h"
#include "engine/platform/test_share_sheet.h"
#include "engine/platform/test_tracking_prompt.h"
#include "engine/platform/test_url_opener.h"

namespace qe {

namespace {
Platform::Installed g_installed;

/// The defaults: test implementations that nobody scripts. Made on first use and never
/// destroyed, so they outlive any static that reaches them during shutdown.
template <typename T>
T& Fallback() {
  static T* instance = new T();
  return *instance;
}
}  // namespace

AdNetwork& Platform::Ads() { return g_installed.ads ? *g_installed.ads : Fallback<TestAdNetwork>(); }
AnalyticsService& Platform::Analytics() {
  return g_installed.analytics ? *g_installed.analytics : Fallback<TestAnalyticsService>();
}
ReviewService& Platform::Review() { return g_installed.review ? *g_installed.review : Fallback<TestReviewService>(); }
ShareSheet& Platform::Share() { return g_installed.share ? *g_installed.share : Fallback<TestShareSheet>(); }
NotificationService& Platform::Notifications() {
  return g_installed.notifications ? *g_installed.notifications : Fallback<TestNotificationService>();
}
TrackingPrompt& Platform::Tracking() {
  return g_installed.tracking ? *g_installed.tracking : Fallback<TestTrackingPrompt>();
}
UrlOpener& Platform::Urls() { return g_installed.urls ? *g_installed.urls : Fallback<TestUrlOpener>(); }
DeviceInfo& Platform::Device() { return g_installed.device ? *g_installed.device : Fallback<TestDeviceInfo>(); }

void Platform::SetAds(AdNetwork* service) { g_installed.ads = service; }
void Platform::SetAnalytics(AnalyticsService* service) { g_installed.analytics = service; }
void Platform::SetReview(ReviewService* service) { g_installed.review = service; }
void Platform::SetShare(ShareSheet* service) { g_installed.share = service; }
void Platform::SetNotifications(NotificationService* service) { g_installed.notifications = service; }
void Platform::SetTracking(TrackingPrompt* service) { g_installed.tracking = service; }
void Platform::SetUrls(UrlOpener* service) { g_installed.urls = service; }
void Platform::SetDevice(DeviceInfo* service) { g_installed.device = service; }

Platform::Installed Platform::Current() { return g_installed; }
void Platform::Install(const Installed& services) { g_installed = services; }

}  // namespace qe
