/*
 * Runs two analytics services: one stores events as rows through an open KvStore and posts them to
 * the journal, the other records them for a test to inspect. PlatformTest supplies the store, the
 * engine and the journal, so stored events are read back with Rows() and posted ones with
 * Events("analytics"). On the desktop service a dependency check is answered only as frames run;
 * on the other one the test completes it by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/desktop_analytics_service.h"
#include "engine/platform/null_analytics_service.h"
#include "tests/engine/platform/platform_test_util.h"

namespace qe {
namespace {

class DesktopAnalyticsTest : public test::PlatformTest {
 protected:
  // The base class is built first, so the store is already open here, and this member is destroyed
  // before the store it refers to.
  DesktopAnalyticsService m_analytics{m_store};
};

// The table keeps the newest rows up to its limit: the oldest go first, and a store's
// own saves in between (other inserts on the same file) do not disturb the count.
TEST_F(DesktopAnalyticsTest, TheTableKeepsOnlyTheNewestRows) {
  // With a limit of 5, twelve events leave level8 to level12, which is why row i is compared with
  // 8 + i.
  DesktopAnalyticsService capped{m_store, 5};
  for (int i = 1; i <= 12; ++i) {
    capped.LogEvent("level" + std::to_string(i));
    // At 7 the limit has already been passed, so the store's own write lands before the last five
    // events.
    if (i == 7) {
      m_store.SetInt("between", i);
      m_store.Save();
    }
  }
  const auto rows = capped.Rows();
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].event.name, "level" + std::to_string(8 + i));
  EXPECT_EQ(m_store.GetInt("between"), 7);
}

TEST_F(DesktopAnalyticsTest, EventsAreStoredWithTypedValuesAndPosted) {
  // The calls cover no parameter, a double, an integer and strings. The plain 3 must come back as
  // std::int64_t, since std::get throws when the variant holds another type.
  m_analytics.LogEvent("Share");
  m_analytics.LogEvent("start12", "start12", 1.0);
  m_analytics.LogEvent("Ads", "count", 3);
  m_analytics.LogEvent("Mode", "mode", "unlock");
  // The quote would end an SQL text literal if the name were spliced into the statement, so
  // reading it back unchanged shows it was bound.
  m_analytics.LogEvent("quote'); DROP TABLE analytics_events;--", "p'", "v\"");

  const auto rows = m_analytics.Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].event.name, "Share");
  EXPECT_TRUE(rows[0].event.param.empty());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(rows[0].event.value));
  EXPECT_EQ(rows[1].event.param, "start12");
  EXPECT_EQ(std::get<double>(rows[1].event.value), 1.0);
  EXPECT_EQ(std::get<std::int64_t>(rows[2].event.value), 3);
  EXPECT_EQ(std::get<std::string>(rows[3].event.value), "unlock");
  EXPECT_EQ(rows[4].event.name, "quote'); DROP TABLE analytics_events;--") << "values are bound, never pasted";
  EXPECT_EQ(std::get<std::string>(rows[4].event.value), "v\"");
  EXPECT_LT(rows[0].id, rows[4].id);
  // A clock counting from program start would stay far below this bound.
  EXPECT_GT(rows[0].time, 1.5e9) << "wall-clock seconds";

  const auto posted = Events("analytics");
  ASSERT_EQ(posted.size(), 5u);
  // Whole objects are compared, so an event without a parameter must leave out "param" and "value"
  // rather than post them as null.
  EXPECT_EQ(posted[0], (nlohmann::json{{"name", "Share"}}));
  EXPECT_EQ(posted[1], (nlohmann::json{{"name", "start12"}, {"param", "start12"}, {"value", 1.0}}));
}

TEST_F(DesktopAnalyticsTest, RowsSurviveReopeningTheStore) {
  m_analytics.LogEvent("level7");
  // m_analytics is not used after this point. The file is opened again through a second KvStore,
  // so level7 can only come from disk.
  m_store.Close();
  KvStore again;
  ASSERT_TRUE(again.Open(StoreFile()));
  DesktopAnalyticsService later(again);
  later.LogEvent("fail8");
  const auto rows = later.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].event.name, "level7");
  EXPECT_EQ(rows[1].event.name, "fail8");
  EXPECT_TRUE(again.Keys().empty()) << "the events are no keys of the store";
}

TEST_F(DesktopAnalyticsTest, CollectionOffAndNamelessEventsAreDropped) {
  m_analytics.SetCollectionEnabled(false);
  m_analytics.LogEvent("start1");
  // Collection is back on before the nameless event, so its empty name alone accounts for the
  // second drop.
  m_analytics.SetCollectionEnabled(true);
  m_analytics.LogEvent("");
  EXPECT_TRUE(m_analytics.Rows().empty());
  EXPECT_TRUE(Events("analytics").empty());
}

TEST_F(DesktopAnalyticsTest, DependencyCheckAnswersOnTheMainThreadAFewFramesLater) {
  std::vector<DependencyStatus> answers;
  EXPECT_FALSE(m_analytics.IsReady());
  m_analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
  // Two frames bring no answer and the third does, so the callback never runs inside the call that
  // asks.
  Frames(2);
  EXPECT_TRUE(answers.empty());
  Frames(1);
  EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
  EXPECT_TRUE(m_analytics.IsReady());

  DesktopAnalyticsService broken(m_store);
  // The status is set before the check starts. Both services append to the same vector, so back()
  // is this one's answer.
  broken.SetDependencyStatus(DependencyStatus::UnavailableMissing);
  broken.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
  Frames(3);
  EXPECT_EQ(answers.back(), DependencyStatus::UnavailableMissing);
  EXPECT_FALSE(broken.IsReady());
  EXPECT_STREQ(DependencyStatusName(answers.back()), "UnavailableMissing");
}

TEST_F(DesktopAnalyticsTest, UserIdAndProperties) {
  m_analytics.SetUserId("device-1");
  m_analytics.SetUserProperty("sign_up_method", "Google");
  m_analytics.SetUserProperty("sign_up_method", "Other");
  EXPECT_EQ(m_analytics.UserId(), "device-1");
  EXPECT_EQ(m_analytics.UserProperty("sign_up_method"), "Other");
  EXPECT_EQ(m_analytics.UserProperty("absent"), "");
}

TEST(TestAnalyticsTest, ChecksWaitForTheTestAndEventsAreRecorded) {
  NullAnalyticsService analytics;
  std::vector<DependencyStatus> answers;
  analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
  EXPECT_EQ(analytics.PendingChecks(), 1);
  EXPECT_FALSE(analytics.IsReady());
  // No engine runs here: the check stays pending until this call, which runs the callback before
  // it returns.
  EXPECT_EQ(analytics.CompleteDependencyCheck(DependencyStatus::Available), 1);
  EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
  EXPECT_TRUE(analytics.IsReady());

  analytics.LogEvent("start3", "start3", 1.0);
  analytics.SetThrows(true);
  EXPECT_THROW(analytics.LogEvent("fail3"), std::runtime_error);
  analytics.SetThrows(false);
  // The event that threw left no record, so start3 is the only name.
  EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"start3"});
  EXPECT_EQ(std::get<double>(analytics.Events()[0].value), 1.0);
}

}  // namespace
}  // namespace qe
