// The level generator's plan of rings and its tightening pass: every drawn level sits on
// the rings planned for it, the plan keeps its shares over each stretch of the table, and
// a level left below its target is made harder without breaking a rule, while lessons
// and kept levels stay as they are.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "tools/level_checker/worker_pool.h"
#include "tools/level_generator/content_rules.h"
#include "tools/level_generator/finishing_passes.h"
#include "tools/level_generator/level_designer.h"
#include "tools/level_generator/progression.h"

namespace {

using level_generator::Level;

// Counts a ring as used when its standing dots and the dots bound for it from both queues add up
// to more than zero, so a ring that starts empty but receives 3 bottom dots counts.
int RingsUsed(const Level& l) {
  int n = 0;
  for (int k = 1; k <= 4; ++k) n += l.onCenter(k) + l.bottomLine(k) + l.topLine(k) > 0 ? 1 : 0;
  return n;
}

// Compares the dots of all four rings and the rotation, nothing else: two levels that differ only
// in isRandom or levelNumber are the same board here.
bool SameBoard(const Level& a, const Level& b) {
  for (int k = 1; k <= 4; ++k)
    if (a.onCenter(k) != b.onCenter(k) || a.bottomLine(k) != b.bottomLine(k) || a.topLine(k) != b.topLine(k)) return false;
  return a.rotateDelay == b.rotateDelay && a.rotateEase == b.rotateEase;
}

TEST(RingPlan, EachStretchHoldsItsSharesAndLessonsTheirRings) {
  using level_generator::PlannedRings;
  using level_generator::RingSharesAt;
  // Both ends are inclusive, and the shares read at a stretch's last level stand for the whole
  // stretch.
  const int stretches[][2] = {{63, 300}, {301, 700}, {701, 1200}};
  for (const auto& st : stretches) {
    int count[4] = {}, n = 0;
    for (int level = st[0]; level <= st[1]; ++level) {
      // Levels that introduce something are left out of both count and n, so the shares are taken
      // over the remaining levels only.
      if (level_generator::IntroducedAt(level)) continue;
      // The plan must give 1 to 4 here, since it indexes count; the 0 planned for level 1 never
      // reaches this line because the stretches start at 63.
      ++count[PlannedRings(level) - 1];
      ++n;
    }
    const auto shares = RingSharesAt(st[1]);
    // The tolerance is a share of the levels counted: over the at most 238 levels of 63-300, 0.03
    // allows about 7 levels either way.
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(static_cast<double>(count[k]) / n, shares.share[k], 0.03) << "levels " << st[0] << "-" << st[1]
                                                                            << ", " << k + 1 << " rings";
  }
  EXPECT_EQ(PlannedRings(1), 0) << "the tutorial is written by hand";
  for (int level : {36, 62}) EXPECT_EQ(PlannedRings(level), 1) << "a new ring arrives alone, level " << level;
  for (int level : {23, 48}) EXPECT_EQ(PlannedRings(level), 2) << level;
  // Upper bounds only: levels 21 to 35 plan at most two rings, 36 to 61 at most three.
  for (int level = 21; level < 62; ++level) EXPECT_LE(PlannedRings(level), level < 36 ? 2 : 3) << level;
}

TEST(RingPlan, DrawnLevelsUseThePlannedRingsAtEveryPressure) {
  for (int level : {25, 40, 77, 150, 333, 509, 777, 907, 1199})
    for (double pressure : {0.0, 0.5, 1.0})
      for (std::uint32_t seed : {1u, 2u, 3u}) {
        const Level l = level_generator::DesignLevel(level, pressure, seed);
        EXPECT_EQ(RingsUsed(l), level_generator::PlannedRings(level)) << "level " << level << " pressure " << pressure;
        // The fourth argument overrides the plan: asked for 1, the design uses a single ring even
        // where PlannedRings says more.
        EXPECT_EQ(RingsUsed(level_generator::DesignLevel(level, pressure, seed, 1)), 1) << "rings asked for";
      }
}

TEST(Tightening, MakesAnEasyLevelHarderWithinTheRulesAndLeavesLessonsAndKeptLevels) {
  qe::SetLogToStderr(false);
  level_checker::CheckOptions screen, verify;
  screen.seeds = 2;
  screen.handSeeds = 4;
  verify.seeds = 3;
  verify.handSeeds = 6;
  verify.gapSeeds = 4;
  screen.hand.maxAttempts = verify.hand.maxAttempts = verify.gap.maxAttempts = level_generator::kMostTriesPlayed;
  // Gentle designs that keep every rule, for levels with high targets; level 105 is a
  // lesson, 507 is kept.
  std::vector<Level> levels;
  std::vector<level_checker::LevelReport> reports;
  for (int level : {105, 506, 507}) {
    // Takes the first seed whose design wins every run, breaks no rule and needs fewer attempts
    // than the target. At most one level per number is kept, so indexes 0, 1 and 2 are levels 105,
    // 506 and 507.
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      const Level l = level_generator::DesignLevel(level, 0.0, seed);
      const auto r = level_checker::CheckLevels({l}, verify, 2).front();
      if (!r.wonAll() || !level_generator::RuleBreaches(r).empty() || r.attempts >= level_generator::TargetAttempts(level))
        continue;
      // Levels and reports are matched by index, so they must grow together.
      levels.push_back(l), reports.push_back(r);
      break;
    }
  }
  ASSERT_EQ(levels.size(), 3u);
  // Distance from the target as a ratio, the same on either side: 2 or 8 attempts against a target
  // of 4 both give about 0.69.
  const auto miss = [](const level_checker::LevelReport& r, double target) { return std::fabs(std::log(r.attempts / target)); };
  // Copies, because the pass changes both lists in place.
  const std::vector<Level> before = levels;
  const auto beforeReports = reports;
  const int changed = level_generator::TightenTowardsTargets(levels, reports, screen, verify, 2, 7, {507}, 3, miss,
                                                             [] { return false; });
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(SameBoard(levels[0], before[0])) << "a lesson stays easy";
  EXPECT_TRUE(SameBoard(levels[2], before[2])) << "a kept level stays";
  EXPECT_FALSE(SameBoard(levels[1], before[1]));
  const auto& r = reports[1];
  EXPECT_TRUE(r.wonAll() && level_generator::RuleBreaches(r).empty());
  // Attempts began below the target; overshooting it would also pass, as long as the new ratio is
  // nearer.
  EXPECT_LT(miss(r, level_generator::TargetAttempts(506)), miss(beforeReports[1], level_generator::TargetAttempts(506)));
  EXPECT_EQ(RingsUsed(levels[1]), RingsUsed(before[1])) << "steps change how full and fast the rings are, not how many";
}

TEST(ShuffledQueues, ShufflesUpToTheWantedCountOnlyWhereTheRulesHold) {
  qe::SetLogToStderr(false);
  level_checker::CheckOptions verify;
  verify.seeds = 3;
  verify.handSeeds = 4;
  // Four fair, unshuffled levels whose bottom queue feeds two rings; the second is kept.
  std::vector<Level> levels;
  std::vector<level_checker::LevelReport> reports;
  for (std::uint32_t seed = 1; seed < 400 && levels.size() < 4; ++seed) {
    // The number depends on how many levels were accepted, so a rejected seed is followed by
    // another try at the same number. The list ends up as 601 to 604 in order, with the kept 602
    // at index 1.
    const int level = 601 + static_cast<int>(levels.size());
    Level l = level_generator::DesignLevel(level, 0.1, seed);
    int fed = 0;
    for (int k = 1; k <= 4; ++k) fed += l.bottomLine(k) > 0 ? 1 : 0;
    // Levels drawn already random are skipped, so that every isRandom flag found after the pass is
    // the pass's own doing.
    if (fed < 2 || l.isRandom) continue;
    const auto r = level_checker::CheckLevels({l}, verify, 2).front();
    if (r.wonAll() && level_generator::RuleBreaches(r).empty()) levels.push_back(l), reports.push_back(r);
  }
  ASSERT_EQ(levels.size(), 4u);
  // Rates every report alike, whatever its attempts and target.
  const auto anyMiss = [](const level_checker::LevelReport&, double) { return 0.0; };
  const int changed = level_generator::UseShuffledQueues(levels, reports, verify, 2, {602}, 2, 0.1, anyMiss);
  // Three levels are open to a shuffle (601, 603 and 604), so the limit of 2 can really bind.
  EXPECT_LE(changed, 2);
  EXPECT_FALSE(levels[1].isRandom) << "a kept level stays";
  int shuffled = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    shuffled += levels[i].isRandom ? 1 : 0;
    if (levels[i].isRandom) {
      EXPECT_TRUE(reports[i].wonAll() && level_generator::RuleBreaches(reports[i]).empty()) << levels[i].levelNumber;
    }
  }
  EXPECT_EQ(shuffled, changed);
  EXPECT_GE(changed, 1) << "easy two-ring levels take a shuffle";
}

}  // namespace
