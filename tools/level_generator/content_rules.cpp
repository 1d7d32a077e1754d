/*
 * Turns measured level reports, and the boards themselves, into readable messages about broken
 * content rules; an empty list means that none was found. One check looks at a single report, one
 * follows the attempts over blocks of ten and runs of fifty levels, and one compares ring counts
 * with the planned shares. They keep no state and don't call each other, so each can run alone.
 * The block and ring checks compare against the target line and ring plan from progression.h, so
 * changing those figures moves what passes here.
 */
#include "tools/level_generator/content_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "tools/level_generator/progression.h"

namespace level_generator {

// Both bounds are inclusive: level 50 still needs 150 ms and level 51 needs 100 ms; level 300
// needs 100 ms and level 301 needs 70 ms.
double RequiredWindowSeconds(int level) {
  if (level <= 50) return 0.150;
  if (level <= 300) return 0.100;
  return 0.070;
}

// The hand and gap rules apply only when such runs were made. Gap watchers may fail in up to a
// quarter of their runs: with 10 runs, 2 failures pass (8 > 10 is false) and 3 do not (12 > 10).
std::vector<std::string> RuleBreaches(const level_checker::LevelReport& r) {
  std::vector<std::string> out;
  // A level never won gets this one message, and the other rules are not looked at.
  if (r.seedsWon == 0) return {fmt::format("level {}: not won by the careful player", r.levelNumber)};
  const double need = RequiredWindowSeconds(r.levelNumber);
  // Windows are measured in whole milliseconds.
  if (r.narrowestWindow + 0.0005 < need)
    out.push_back(fmt::format("level {}: narrowest window {:.0f} ms, below {:.0f} ms", r.levelNumber,
                              r.narrowestWindow * 1000, need * 1000));
  if (r.longestWait > kMaxWaitSeconds + 0.0005)
    out.push_back(fmt::format("level {}: waits {:.2f} s for a usable window, more than {:.0f} s", r.levelNumber,
                              r.longestWait, kMaxWaitSeconds));
  if (r.handRuns > 0 && r.attempts > kMaxAttempts)
    out.push_back(fmt::format("level {}: a person needs {:.1f} attempts, more than {:.0f}", r.levelNumber, r.attempts,
                              kMaxAttempts));
  if (r.handRuns > 0 && r.handWon < r.handRuns)
    out.push_back(fmt::format("level {}: {} of {} human-hand players gave up", r.levelNumber, r.handRuns - r.handWon,
                              r.handRuns));
  // The gap watcher misjudges rings that change speed; most of them must still get through.
  if (r.gapRuns > 0 && 4 * (r.gapRuns - r.gapWon) > r.gapRuns)
    out.push_back(fmt::format("level {}: {} of {} gap watchers gave up", r.levelNumber, r.gapRuns - r.gapWon, r.gapRuns));
  return out;
}

std::vector<std::string> CurveBreaches(const std::vector<level_checker::LevelReport>& reports,
                                       const CurveTolerance& t) {
  std::vector<std::string> out;
  // Blocks of ten, keyed by their first level.
  std::map<int, std::vector<const level_checker::LevelReport*>> blocks;
  for (const auto& r : reports) {
    // Without hand runs there is no attempts figure to judge, and the level's block then stays
    // short of ten.
    if (r.handRuns == 0) continue;
    if (r.levelNumber <= kLessonsEnd && r.attempts > kLessonsMost + t.slack)
      out.push_back(fmt::format("level {}: {:.2f} attempts in the lessons, more than {:.1f}", r.levelNumber, r.attempts,
                                kLessonsMost));
    if (r.attempts > kMaxAttempts + t.slack)
      out.push_back(fmt::format("level {}: {:.2f} attempts, more than {:.0f}", r.levelNumber, r.attempts, kMaxAttempts));
    // Integer division finds the block's first level: 31 and 40 both give 31, while 41 gives 41.
    // The pointers refer into `reports`, which outlives the map.
    if (r.levelNumber > kLessonsEnd) blocks[(r.levelNumber - 1) / 10 * 10 + 1].push_back(&r);
  }
  int shaped = 0, checked = 0;
  std::vector<std::pair<int, double>> means;  // first level, mean
  for (const auto& [start, block] : blocks) {
    // Incomplete blocks are skipped, since the division by 10 and the indices 8 and 9 below need
    // ten entries.
    if (block.size() < 10) continue;
    double mean = 0, gapMean = 0;
    int gapRuns = 0;
    // gapRuns counts the levels that have gap runs, not the runs, so 10 means the gap mean covers
    // the whole block.
    for (const auto* r : block) mean += r->attempts, gapMean += r->gapAttempts, gapRuns += r->gapRuns > 0 ? 1 : 0;
    mean /= 10;
    gapMean /= 10;
    means.emplace_back(start, mean);
    const double line = TargetLine(BlockMiddle(start));
    // The deviation is relative: with a line of 4.0 and a tolerance of 0.25, means from 3.0 to 5.0
    // pass.
    if (std::fabs(mean / line - 1) > t.blockMean)
      out.push_back(fmt::format("levels {}-{}: {:.2f} attempts on average, the target line {:.2f}", start, start + 9, mean,
                                line));
    if (gapRuns == 10 && std::fabs(gapMean / line - 1) > t.gapBlockMean)
      out.push_back(fmt::format("levels {}-{}: the gap watcher needs {:.2f} attempts on average, the target line {:.2f}",
                                start, start + 9, gapMean, line));
    ++checked;
    // Indices 8 and 9 are the 9th and 10th level only because `reports` comes in level order.
    shaped += block[8]->attempts >= t.peakRatio * mean && block[9]->attempts < mean ? 1 : 0;
  }
  // The 1e-9 keeps rounding in the product from failing a share that is met exactly.
  if (checked > 0 && shaped < t.peakShare * checked - 1e-9)
    out.push_back(fmt::format("a peak at the 9th level ({:.1f} times the mean or more) and a rest at the 10th in only {} of "
                              "{} blocks",
                              t.peakRatio, shaped, checked));
  // The rise: each run of five blocks against the run before it.
  for (std::size_t i = 9; i < means.size(); i += 5) {
    // Sums of five means are compared, so the division by 5 is needed only in the message. With
    // blocks from 31 on, i = 9 sets levels 81-130 against 31-80.
    double now = 0, before = 0;
    for (std::size_t j = 0; j < 5; ++j) now += means[i - j].second, before += means[i - 5 - j].second;
    if (now < before * (1 - t.rise))
      out.push_back(fmt::format("levels {}-{}: {:.2f} attempts on average, after {:.2f} in the fifty levels before",
                                means[i - 4].first, means[i].first + 9, now / 5, before / 5));
  }
  return out;
}

std::vector<std::string> RingMixBreaches(const std::vector<Tamarow::Quennel2_Velloran::Level>& levels) {
  std::vector<std::string> out;
  const int stretches[][2] = {{kLessonsEnd + 1, 300}, {301, 700}, {701, 1200}};
  for (const auto& st : stretches) {
    int n = 0, one = 0, many = 0;
    double planOne = 0, planMany = 0;
    for (const auto& l : levels) {
      if (l.levelNumber < st[0] || l.levelNumber > st[1]) continue;
      int rings = 0;
      for (int k = 1; k <= 4; ++k) rings += l.onCenter(k) + l.bottomLine(k) + l.topLine(k) > 0 ? 1 : 0;
      const RingShares plan = RingSharesAt(l.levelNumber);
      ++n;
      one += rings == 1 ? 1 : 0;
      many += rings >= 3 ? 1 : 0;
      // Adding up each level's planned shares gives the expected number of boards, even where the
      // plan changes within a stretch.
      planOne += plan.share[0];
      planMany += plan.share[2] + plan.share[3];
    }
    if (n == 0) continue;
    // The margin is a tenth of the boards counted: 27 boards when all 270 levels of 31-300 are
    // present. Fewer one-ring boards than planned is no breach.
    if (one > planOne + 0.1 * n)
      out.push_back(fmt::format("levels {}-{}: {} of {} boards have one ring, the plan {:.0f}", st[0], st[1], one, n, planOne));
    if (many < planMany - 0.1 * n)
      out.push_back(
          fmt::format("levels {}-{}: {} of {} boards have three or four rings, the plan {:.0f}", st[0], st[1], many, n, planMany));
  }
  return out;
}

}  // namespace level_generator
