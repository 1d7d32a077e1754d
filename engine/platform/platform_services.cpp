/*
 * Resolves each platform service on every call: the installed pointer if there is one, otherwise a
 * shared fallback object. All state sits in one set of raw pointers, which the setters change
 * singly and Install replaces whole. Current and Install together let a caller save the set and
 * put it back later. A reference obtained earlier keeps pointing at the old service after a
 * change.
 */
#include "engine/platform/platform_services.h"

#include "engine/platform/null_ad_network.h"
#include "engine/platform/null_analytics_service.h"
#include "engine/platform/null_device_info.h"
#include "engine/platform/null_notification_service.h"
#include "engine/platform/null_review_service.h"
#include "engine/platform/null_share_sheet.h"
#include "engine/platform/null_tracking_prompt.h"
#include "engine/platform/null_url_opener.h"

namespace qe {

namespace {
// Starts with null pointers before any dynamic initialisation runs, so static constructors
// elsewhere can already call the getters.
Platform::Installed g_installed;

/// The defaults: test implementations that nobody scripts. Made on first use and never
/// destroyed, so they outlive any static that reaches them during shutdown.
template <typename T>
T& Fallback() {
  // One instance per type, shared by all callers; what it has recorded survives Reset and later
  // installs.
  static T* instance = new T();
  return *instance;
}
}  // namespace

AdNetwork& Platform::Ads() { return g_installed.ads ? *g_installed.ads : Fallback<NullAdNetwork>(); }
AnalyticsService& Platform::Analytics() {
  return g_installed.analytics ? *g_installed.analytics : Fallback<NullAnalyticsService>();
}
ReviewService& Platform::Review() { return g_installed.review ? *g_installed.review : Fallback<NullReviewService>(); }
ShareSheet& Platform::Share() { return g_installed.share ? *g_installed.share : Fallback<NullShareSheet>(); }
NotificationService& Platform::Notifications() {
  return g_installed.notifications ? *g_installed.notifications : Fallback<NullNotificationService>();
}
TrackingPrompt& Platform::Tracking() {
  return g_installed.tracking ? *g_installed.tracking : Fallback<NullTrackingPrompt>();
}
UrlOpener& Platform::Urls() { return g_installed.urls ? *g_installed.urls : Fallback<NullUrlOpener>(); }
DeviceInfo& Platform::Device() { return g_installed.device ? *g_installed.device : Fallback<NullDeviceInfo>(); }

void Platform::SetAds(AdNetwork* service) { g_installed.ads = service; }
void Platform::SetAnalytics(AnalyticsService* service) { g_installed.analytics = service; }
void Platform::SetReview(ReviewService* service) { g_installed.review = service; }
void Platform::SetShare(ShareSheet* service) { g_installed.share = service; }
void Platform::SetNotifications(NotificationService* service) { g_installed.notifications = service; }
void Platform::SetTracking(TrackingPrompt* service) { g_installed.tracking = service; }
void Platform::SetUrls(UrlOpener* service) { g_installed.urls = service; }
void Platform::SetDevice(DeviceInfo* service) { g_installed.device = service; }

// A copy with its nulls kept, so installing it again also restores which services used the
// fallback.
Platform::Installed Platform::Current() { return g_installed; }
// Replaces rather than merges: a member left null in `services` drops whatever was installed
// there.
void Platform::Install(const Installed& services) { g_installed = services; }

}  // namespace qe
