#include "tools/level_generator/content_rules.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "tools/level_generator/progression.h"

namespace level_generator {

double RequiredWindowSeconds(int level) {
  if (level <= 50) return 0.150;
  if (level <= 300) return 0.100;
  return 0.070;
}

std::vector<std::string> RuleBreaches(const level_checker::LevelReport& r) {
  std::vector<std::string> out;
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
  return out;
}

std::vector<std::string> CurveBreaches(const std::vector<level_checker::LevelReport>& reports) {
  std::vector<std::string> out;
  // Blocks of ten after the tutorial, keyed by their first level.
  std::map<int, std::vector<const level_checker::LevelReport*>> blocks;
  for (const auto& r : reports)
    if (r.levelNumber > kTutorialEnd && r.handRuns > 0) blocks[(r.levelNumber - 1) / 10 * 10 + 1].push_back(&r);
  double previous = -1;
  int previousStart = 0, restBlocks = 0, restsBelowPeak = 0;
  for (const auto& [start, block] : blocks) {
    if (block.size() < 10) {
      previous = -1;
      continue;
    }
    double mean = 0;
    for (const auto* r : block) mean += r->attempts;
    mean /= static_cast<double>(block.size());
    // A block may not be much harder than the one before it: at most half again, and one
    // attempt more (the measured figure is noisy at a handful of attempts).
    if (previous > 0 && mean > previous * 1.5 + 1.0)
      out.push_back(fmt::format("levels {}-{}: {:.1f} attempts on average after {:.1f} in levels {}-{}", start,
                                start + 9, mean, previous, previousStart, previousStart + 9));
    const auto* peak = block[8];
    const auto* rest = block[9];
    if (RoleOf(peak->levelNumber) == Role::Peak && RoleOf(rest->levelNumber) == Role::Rest) {
      ++restBlocks;
      restsBelowPeak += rest->attempts <= peak->attempts ? 1 : 0;
    }
    previous = mean;
    previousStart = start;
  }
  // Rests: in nearly every block the rest level is no harder than the peak before it.
  if (restBlocks > 0 && restsBelowPeak < restBlocks * 8 / 10)
    out.push_back(fmt::format("the rest level is no harder than its block's peak in only {} of {} blocks",
                              restsBelowPeak, restBlocks));
  return out;
}

}  // namespace level_generator
