#pragma once
// The test set of platform services, installed in the locator for the lifetime of this
// object (the previous services come back afterwards). Tests script them directly.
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

class NullPlatform {
 public:
  NullPlatform();
  ~NullPlatform();
  NullPlatform(const NullPlatform&) = delete;
  NullPlatform& operator=(const NullPlatform&) = delete;

  NullAdNetwork ads;
  NullAnalyticsService analytics;
  NullReviewService review;
  NullShareSheet share;
  NullNotificationService notifications;
  NullTrackingPrompt tracking;
  NullUrlOpener urls;
  NullDeviceInfo device;

 private:
  Platform::Installed m_previous;
};

}  // namespace qe
