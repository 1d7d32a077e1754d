#pragma once
// Checks one level: the careful player plays it once per seed (the ring turn, colours
// and queue shuffles are drawn per game), and the runs are summed up.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/level_checker/careful_player.h"

namespace level_checker {

struct CheckOptions {
  int seeds = 5;
  std::uint32_t firstSeed = 1;  ///< seeds firstSeed .. firstSeed + seeds - 1
  PlayerOptions player;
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
  std::vector<RunFailure> failures;  ///< one per run not won, by seed

  bool wonAll() const { return seedsRun > 0 && seedsWon == seedsRun; }
};

/// The seed of run `index` (0-based).
std::uint32_t SeedOf(const CheckOptions& options, int index);

/// Folds one run into a report (runs may arrive in any order).
void AddRun(LevelReport& report, std::uint32_t seed, const RunResult& run);
/// Turns the sums of AddRun into means; call once after the last run.
void FinishReport(LevelReport& report);

/// Plays every seed in this process.
LevelReport CheckLevel(const Level& level, const CheckOptions& options = {});

}  // namespace level_checker
