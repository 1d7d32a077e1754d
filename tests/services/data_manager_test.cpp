// The analytics gateway: events before the service is ready are dropped; afterwards
// each goes out with one parameter of its own name and the value 1.0; a failing
// service call is logged and the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/null_platform.h"
#include "services/data_manager.h"

namespace {

using Tamarow::Plus::DataManager;

struct Gateway : ::testing::Test {
  qe::NullPlatform platform;
  qe::Engine engine;
  DataManager& data = engine.CreateGameObject("Services").AddComponent<DataManager>();
};

TEST_F(Gateway, IsTheSceneInstanceAndStartsNotReady) {
  EXPECT_EQ(DataManager::instance, &data);
  EXPECT_FALSE(data.isReady);
}

TEST_F(Gateway, EventsBeforeReadinessAreDroppedNotQueued) {
  data.DataUpload("start1");
  data.DataUpload("Share");
  EXPECT_TRUE(platform.analytics.Events().empty());
  data.isReady = true;
  data.DataUpload("fail12");
  ASSERT_EQ(platform.analytics.Events().size(), 1u);  // the early ones never arrive
  const qe::AnalyticsEvent& e = platform.analytics.Events()[0];
  EXPECT_EQ(e.name, "fail12");
  EXPECT_EQ(e.param, "fail12");
  ASSERT_TRUE(std::holds_alternative<double>(e.value));
  EXPECT_EQ(std::get<double>(e.value), 1.0);
}

TEST_F(Gateway, AFailingServiceIsLoggedOnceAndTheGameGoesOn) {
  std::vector<std::string> lines;
  qe::SetLogToStderr(false);
  const int sink = qe::AddLogSink([&](qe::LogLevel, std::string_view l) { lines.emplace_back(l); });
  data.isReady = true;
  platform.analytics.SetThrows(true);
  EXPECT_NO_THROW(data.DataUpload("level3"));
  EXPECT_EQ(lines.size(), 1u);
  platform.analytics.SetThrows(false);
  data.DataUpload("level4");
  EXPECT_EQ(platform.analytics.EventNames(), std::vector<std::string>{"level4"});
  qe::RemoveLogSink(sink);
  qe::SetLogToStderr(true);
}

TEST_F(Gateway, TheInstanceIsClearedWhenTheComponentGoes) {
  engine.Destroy(data.gameObject());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(DataManager::instance, nullptr);
}

}  // namespace
