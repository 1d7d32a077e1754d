// The start-up services on the scripted platform: the tracking prompt where the platform
// has one and where it has not, and the analytics start-up's two outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/null_platform.h"
#include "services/analytics_manager.h"
#include "services/data_manager.h"
#include "services/idfa.h"

namespace {

using Tamarow::Plus::AnalyticsManager;
using Tamarow::Plus::DataManager;
using Tamarow::Plus::IDFA;

struct StartUp : ::testing::Test {
  StartUp() {
    qe::SetLogToStderr(false);
    sink = qe::AddLogSink([this](qe::LogLevel level, std::string_view text) {
      if (level != qe::LogLevel::Info) problems.emplace_back(text);
    });
  }
  ~StartUp() override {
    qe::RemoveLogSink(sink);
    qe::SetLogToStderr(true);
  }
  qe::NullPlatform platform;
  qe::Engine engine;
  std::vector<std::string> problems;
  int sink = 0;
};

TEST_F(StartUp, TheTrackingDialogIsShownOnlyWhereThePlatformHasOne) {
  IDFA& idfa = engine.CreateGameObject("Idfa").AddComponent<IDFA>();
  idfa.RequestAuthorizationTracking();
  EXPECT_EQ(platform.tracking.RequestCount(), 0);
  ASSERT_EQ(problems.size(), 1u);  // a warning that the dialog cannot be asked for here
  platform.tracking.SetSupported(true);
  idfa.RequestAuthorizationTracking();
  EXPECT_EQ(platform.tracking.RequestCount(), 1);
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(StartUp, TheGatewayOpensOnlyAfterAnAvailableDependencyCheck) {
  auto& services = engine.CreateGameObject("Services");
  DataManager& data = services.AddComponent<DataManager>();
  AnalyticsManager& analytics = services.AddComponent<AnalyticsManager>();
  platform.device.SetUniqueId("device-1");
  EXPECT_FALSE(data.isReady);
  ASSERT_EQ(platform.analytics.CompleteDependencyCheck(qe::DependencyStatus::Available), 1);
  EXPECT_TRUE(data.isReady);
  EXPECT_TRUE(analytics.analyticsInitialized);
  EXPECT_EQ(platform.analytics.UserId(), "device-1");
  EXPECT_EQ(platform.analytics.UserProperty("sign_up_method"), "Google");

  // A second manager whose check fails leaves its own state closed and logs the status.
  data.isReady = false;
  AnalyticsManager& failing = engine.CreateGameObject("Other").AddComponent<AnalyticsManager>();
  ASSERT_EQ(platform.analytics.CompleteDependencyCheck(qe::DependencyStatus::UnavailableUpdating), 1);
  EXPECT_FALSE(failing.analyticsInitialized);
  EXPECT_EQ(failing.dependencyStatus, qe::DependencyStatus::UnavailableUpdating);
  EXPECT_FALSE(data.isReady);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("UnavailableUpdating"), std::string::npos);
}

}  // namespace
