// The ad-load report on short runs: its figures follow the pacing rules the game keeps.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "tools/ad_pacing/pacing_plot.h"
#include "tools/ad_pacing/pacing_run.h"

namespace {

using ad_pacing::PacingOptions;
using ad_pacing::RunPacing;

PacingOptions Short(double failRate, double fillRate, double watchRate = 0) {
  qe::SetLogToStderr(false);
  PacingOptions o;
  o.levels = 20;
  o.failRate = failRate;
  o.fillRate = fillRate;
  o.watchRate = watchRate;
  return o;
}

TEST(AdPacing, FullFillGivesTheFirstAtTheFourthOutcomeThenOneEveryTwoOrThree) {
  const auto r = RunPacing(Short(0.2, 1));
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.attempts, 20);
  EXPECT_EQ(r.wins + r.failures + r.skips, 20);
  // 20 outcomes: one at the 4th, then 16 more outcomes at two or three apiece.
  EXPECT_GE(r.interstitials, 1 + 16 / 3);
  EXPECT_LE(r.interstitials, 1 + 16 / 2);
  EXPECT_LE(r.longestAdFreeAttempts, 3);
  EXPECT_NEAR(r.playSeconds, 20 * 25 + r.interstitials * 5, 1e-6);
  ASSERT_EQ(r.timeline.size(), 20u);
  EXPECT_EQ(r.timeline.back().interstitials, r.interstitials);
}

TEST(AdPacing, TheCapKeepsAFastLoserToTwoInAnyMinute) {
  PacingOptions o = Short(1, 1);
  o.levels = 40;
  o.levelSeconds = 4;  // loses within seconds, every time
  o.adSeconds = 5;
  const auto capped = RunPacing(o);
  o.capSeconds = 0;  // the outcome count alone
  const auto uncapped = RunPacing(o);
  ASSERT_TRUE(capped.error.empty() && uncapped.error.empty());
  // Uncapped: an interstitial every two or three outcomes, i.e. every 8 to 12 s of play
  // plus the ad itself. Capped: at least 30 s of play apart, so at most 2 in 60 s.
  EXPECT_GE(uncapped.busiestMinute, 3);
  EXPECT_LE(capped.busiestMinute, 2);
  EXPECT_LT(capped.interstitials, uncapped.interstitials);
  EXPECT_GT(capped.interstitials, 0);
}

TEST(AdPacing, NoFillMeansNoAdsAndNoLockButton) {
  const auto r = RunPacing(Short(1, 0, 1));
  EXPECT_EQ(r.interstitials, 0);
  EXPECT_EQ(r.lockOffers, 0);
  EXPECT_EQ(r.failures, 20);
  EXPECT_EQ(r.longestAdFreeAttempts, 20);
}

TEST(AdPacing, APlayerWhoAlwaysLosesIsOfferedTheLockAndSkipsWithIt) {
  const auto r = RunPacing(Short(1, 1, 1));
  EXPECT_GT(r.lockOffers, 0);
  EXPECT_EQ(r.skips, r.rewardedWatched);
  EXPECT_GT(r.skips, 0);
  // Five failures, then the skip: every sixth attempt.
  EXPECT_EQ(r.skips, 20 / 6);
  const auto chart = std::filesystem::temp_directory_path() / "quennel-ad-pacing-test.png";
  EXPECT_TRUE(ad_pacing::WritePacingPlot({r}, chart.string(), 600, 400));
  EXPECT_GT(std::filesystem::file_size(chart), 1000u);
  std::filesystem::remove(chart);
}

}  // namespace
