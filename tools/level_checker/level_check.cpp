/*
 * Plays a level with each kind of player and folds the results into one LevelReport. The Add
 * functions keep running sums, minima and maxima in the report's own fields, and FinishReport then
 * divides the sums in place. The same field is therefore a sum before FinishReport and a mean
 * after it, so no run may be added once it has been called.
 */
#include "tools/level_checker/level_check.h"

#include <algorithm>

#include "tools/level_checker/shot_forecast.h"

namespace level_checker {

std::uint32_t SeedOf(const CheckOptions& options, int index) {
  return options.firstSeed + static_cast<std::uint32_t>(index);
}

void AddRun(LevelReport& report, std::uint32_t seed, const RunResult& run) {
  // The field starts at 0, which no minimum could rise from, so the first run sets it to the open
  // value.
  if (report.seedsRun == 0) report.tightest = kOpenClearance;
  ++report.seedsRun;
  report.forecastMisses += run.forecastMisses;
  // A lost run leaves only its reason and its forecast misses; the figures below describe won runs
  // alone.
  if (!run.won) {
    report.failures.push_back({seed, run.reason});
    return;
  }
  // The first win replaces the initial 0, which would otherwise remain the minimum. This relies on
  // seedsWon being raised only afterwards.
  report.narrowestWindow = report.seedsWon == 0 ? run.narrowestWindow : std::min(report.narrowestWindow, run.narrowestWindow);
  report.medianWindow += run.medianWindow;
  report.longestWait = std::max(report.longestWait, run.longestWait);
  ++report.seedsWon;
  report.tightest = std::min(report.tightest, run.tightest);
  // Keeps the largest number of taps among the won runs, not a mean.
  report.shots = std::max(report.shots, static_cast<int>(run.shots.size()));
  report.seconds += run.seconds;
  report.difficulty += run.difficulty;
}

void AddHandRun(LevelReport& report, const HandResult& run) {
  ++report.handRuns;
  report.handWon += run.won ? 1 : 0;
  report.attempts += run.attempts;
}

void AddGapRun(LevelReport& report, const HandResult& run) {
  ++report.gapRuns;
  report.gapWon += run.won ? 1 : 0;
  report.gapAttempts += run.attempts;
}

// Each mean is divided by its own count, and a count of zero leaves the field at 0.
void FinishReport(LevelReport& report) {
  if (report.seedsWon > 0) {
    report.seconds /= report.seedsWon;
    report.difficulty /= report.seedsWon;
    report.medianWindow /= report.seedsWon;
  }
  if (report.handRuns > 0) report.attempts /= report.handRuns;
  if (report.gapRuns > 0) report.gapAttempts /= report.gapRuns;
  // Runs may be added in any order; sorting makes the report read the same regardless.
  std::sort(report.failures.begin(), report.failures.end(),
            [](const RunFailure& a, const RunFailure& b) { return a.seed < b.seed; });
}

LevelReport CheckLevel(const Level& level, const CheckOptions& options) {
  LevelReport report;
  report.levelNumber = level.levelNumber;
  for (int i = 0; i < options.seeds; ++i) {
    const std::uint32_t seed = SeedOf(options, i);
    AddRun(report, seed, PlayLevel(level, seed, options.player));
  }
  for (int i = 0; i < options.handSeeds; ++i) AddHandRun(report, PlayByHand(level, SeedOf(options, i), options.hand));
  for (int i = 0; i < options.gapSeeds; ++i) AddGapRun(report, PlayByGaps(level, SeedOf(options, i), options.gap));
  FinishReport(report);
  return report;
}

}  // namespace level_checker
