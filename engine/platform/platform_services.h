#pragma once
// The service locator of the platform services. The host installs the desktop (or a
// phone's) implementations at start-up, tests install test ones; game code reaches them
// here and never names a backend. A service that nobody installed is a silent test
// implementation, so code that runs before the host's set-up never crashes.
// Installed services are not owned: the installer keeps them alive while installed.
namespace qe {

class AdNetwork;
class AnalyticsService;
class ReviewService;
class ShareSheet;
class NotificationService;
class TrackingPrompt;
class UrlOpener;
class DeviceInfo;

class Platform {
 public:
  static AdNetwork& Ads();
  static AnalyticsService& Analytics();
  static ReviewService& Review();
  static ShareSheet& Share();
  static NotificationService& Notifications();
  static TrackingPrompt& Tracking();
  static UrlOpener& Urls();
  static DeviceInfo& Device();

  /// Installs a service; null puts back the default.
  static void SetAds(AdNetwork* service);
  static void SetAnalytics(AnalyticsService* service);
  static void SetReview(ReviewService* service);
  static void SetShare(ShareSheet* service);
  static void SetNotifications(NotificationService* service);
  static void SetTracking(TrackingPrompt* service);
  static void SetUrls(UrlOpener* service);
  static void SetDevice(DeviceInfo* service);

  /// Every installed service, or null where the default serves.
  struct Installed {
    AdNetwork* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    ReviewService* review = nullptr;
    ShareSheet* share = nullptr;
    NotificationService* notifications = nullptr;
    TrackingPrompt* tracking = nullptr;
    UrlOpener* urls = nullptr;
    DeviceInfo* device = nullptr;
  };
  static Installed Current();
  static void Install(const Installed& services);
  /// Every service back to its default.
  static void Reset() { Install({}); }
};

}  // namespace qe
