// Link slots nobody answers: a player's game says so once per slot, and goes on.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/gameplay/game_links.h"

namespace {

using Tamarow::Quennel2_Velloran::GameLinks;

TEST(GameLinksTest, AnUnsetLinkIsReportedOnceByNameAndDoesNothing) {
  GameLinks::Reset();
  qe::SetLogToStderr(false);
  std::vector<std::string> lines;
  // The sink captures the local vector by reference, so it has to be removed before the test
  // returns.
  const int sink = qe::AddLogSink([&lines](qe::LogLevel, std::string_view text) { lines.emplace_back(text); });
  GameLinks::ReportUnset = true;
  GameLinks::Call(GameLinks::AddMissionNum, 5);
  // The second call on the same slot adds no line: three unanswered calls leave two messages.
  GameLinks::Call(GameLinks::AddMissionNum, 6);
  GameLinks::Call(GameLinks::RandomAppsHide);
  int answered = 0;
  GameLinks::HideLockBtn = [&answered] { ++answered; };
  GameLinks::Call(GameLinks::HideLockBtn);
  GameLinks::ReportUnset = false;
  // Also drops the HideLockBtn handler, which refers to the local counter.
  GameLinks::Reset();
  qe::RemoveLogSink(sink);
  EXPECT_EQ(answered, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("GameLinks.AddMissionNum is called but nobody answers it"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("GameLinks.RandomAppsHide"), std::string::npos) << lines[1];
}

}  // namespace
