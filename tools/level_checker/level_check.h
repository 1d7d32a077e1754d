#pragma once
// Checks one level: the careful player plays it once per seed (the ring turn, colours
// and queue shuffles are drawn per game), the human hand and the gap watcher each try it
// until won on their own seeds, and the runs are summed up.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/level_checker/careful_player.h"
#include "tools/level_checker/gap_player.h"
#include "tools/level_checker/hand_player.h"

namespace level_checker {

struct CheckOptions {
  int seeds = 5;
  std::uint32_t firstSeed = 1;  ///< seeds firstSeed .. firstSeed + seeds - 1
  PlayerOptions player;
  int handSeeds = 0;  ///< human-hand players per level (0: none), seeds firstSeed ..
  HandOptions hand;
  int gapSeeds = 0;  ///< gap-watching players per level (0: none), seeds firstSeed ..
  GapOptions gap;
};

struct RunFailure {
  std::uint32_t seed = 0;
  std::string reason;
};

struct LevelReport {
  int levelNumber = 0;
  int seedsRun = 0;
  int seedsWon = 0;
  float tightest = 0;       ///< smallest gap between dot edges met in the won runs
  int shots = 0;            ///< taps of a won run
  double seconds = 0;       ///< mean simulated seconds of the won runs
  double difficulty = 0;    ///< mean difficulty figure of the won runs
  int forecastMisses = 0;   ///< frames a ring was not where the player's clock said (0 expected)
  double narrowestWindow = 0;  ///< narrowest window of touch-free tap times in the won runs, seconds
  double medianWindow = 0;     ///< mean over the won runs of their median window, seconds
  double longestWait = 0;      ///< longest wait for a usable window in the won runs, seconds
  int handRuns = 0;            ///< human-hand players that tried the level
  int handWon = 0;             ///< of them, those that won it within their tries
  double attempts = 0;         ///< mean tries of the human-hand players (a player that gave up counts its tries)
  int gapRuns = 0;             ///< gap-watching players that tried the level
  int gapWon = 0;
  double gapAttempts = 0;      ///< their mean tries
  std::vector<RunFailure> failures;  ///< one per run not won, by seed

  bool wonAll() const { return seedsRun > 0 && seedsWon == seedsRun; }
};

/// The seed of run `index` (0-based).
std::uint32_t SeedOf(const CheckOptions& options, int index);

/// Folds one run into a report (runs may arrive in any order).
void AddRun(LevelReport& report, std::uint32_t seed, const RunResult& run);
/// Folds one human-hand player's tries into a report.
void AddHandRun(LevelReport& report, const HandResult& run);
/// Folds one gap watcher's tries into a report.
void AddGapRun(LevelReport& report, const HandResult& run);
/// Turns the sums of AddRun into means; call once after the last run.
void FinishReport(LevelReport& report);

/// Plays every seed in this process.
LevelReport CheckLevel(const Level& level, const CheckOptions& options = {});

}  // namespace level_checker
