// The driver's bounds: the event journal keeps a window and counts what it dropped,
// overlong lines are refused without being echoed, and file names cannot be cut short.
#include <sstream>

#include "engine/core/journal.h"
#include "tests/support/game_driver_fixture.h"

namespace app_test {
namespace {

struct DriverLimitsTest : GameDriverFixture {
  void TearDown() override {
    qe::Journal::Instance().SetCapacity(qe::Journal::kDefaultCapacity);
    GameDriverFixture::TearDown();
  }
};

TEST_F(DriverLimitsTest, AnUndrainedJournalKeepsItsWindowAndReportsTheDroppedFirst) {
  Run("events");
  qe::Journal::Instance().SetCapacity(50);
  for (int i = 0; i < 130; ++i) qe::PostEvent("toast", {{"text", std::to_string(i)}, {"position", 0}});
  const json events = One("events");
  ASSERT_EQ(events.size(), 51u);
  EXPECT_EQ(events[0], (json{{"kind", "dropped"}, {"count", 80}}));
  EXPECT_EQ(events[1]["text"], "80");  // the newest fifty are kept
  EXPECT_EQ(events[50]["text"], "129");
  // Once drained, nothing more was dropped.
  qe::PostEvent("toast", {{"text", "next"}, {"position", 0}});
  const json next = One("events");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]["text"], "next");
}

TEST_F(DriverLimitsTest, TheDefaultWindowBoundsALongRunWithoutEvents) {
  for (std::size_t i = 0; i < qe::Journal::kDefaultCapacity + 10; ++i) qe::PostEvent("sound", {{"clip", "shot"}});
  EXPECT_EQ(qe::Journal::Instance().size(), qe::Journal::kDefaultCapacity);
}

TEST_F(DriverLimitsTest, LinesPastTheCapAreRefusedShortlyAndTheRunGoesOn) {
  const std::string huge = "find " + std::string(200 * 1024, 'A');
  std::istringstream in(huge + "\nstate\n");
  EXPECT_EQ(driver->Run(in), 2);
  std::istringstream printed(out.str());
  std::string first, second;
  std::getline(printed, first);
  std::getline(printed, second);
  EXPECT_LT(first.size(), 200u);  // the line is not echoed back
  EXPECT_EQ(json::parse(first)["error"], "line longer than 65536 bytes refused");
  EXPECT_TRUE(json::parse(second).contains("frame"));  // the next command still ran
  // A line just under the cap is an ordinary command.
  const json notFound = Try("find " + std::string(60 * 1024, 'B'));
  EXPECT_NE(notFound["error"].get<std::string>().find("no object"), std::string::npos);
}

TEST_F(DriverLimitsTest, AScreenshotNameWithANulByteIsRefused) {
  const std::filesystem::path target = dir / "shot.png";
  std::filesystem::create_directories(dir);
  const std::string line = "screenshot " + target.string() + std::string(1, '\0') + ".txt";
  const json answer = Try(line);
  ASSERT_TRUE(answer.contains("error")) << answer.dump();
  EXPECT_NE(answer["error"].get<std::string>().find("NUL"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace app_test
