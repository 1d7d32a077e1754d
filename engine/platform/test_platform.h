#pragma once
// The test set of platform services, installed in the locator for the lifetime of this
// object (the previous services come back afterwards). Tests script them directly.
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

class TestPlatform {
 public:
  TestPlatform();
  ~TestPlatform();
  TestPlatform(const TestPlatform&) = delete;
  TestPlatform& operator=(const TestPlatform&) = delete;

  TestAdNetwork ads;
  TestAnalyticsService analytics;
  TestReviewService review;
  TestShareSheet share;
  TestNotificationService notifications;
  TestTrackingPrompt tracking;
  TestUrlOpener urls;
  TestDeviceInfo device;

 private:
  Platform::Installed m_previous;
};

}  // namespace qe
