#pragma once
// What the soak measures between games, and its verdict: resident memory stays flat
// after warm-up (growth under a limit) and the live counters (objects, tweens,
// routines) stay within what the first half of the run reached.
#include <cstddef>
#include <string>
#include <vector>

namespace soak {

struct Sample {
  int games = 0;
  std::size_t residentKiB = 0;
  std::size_t objects = 0;
  int tweens = 0;
  int routines = 0;
  std::size_t journal = 0;  ///< events waiting in the journal
};

struct Verdict {
  bool ok = true;
  double growthPercent = 0;  ///< resident memory, first sample after warm-up to the last
  std::size_t startKiB = 0, endKiB = 0;
  std::vector<std::string> problems;
};

/// Resident memory of this process in KiB (0 where it cannot be read).
std::size_t ResidentKiB();

/// Judges the samples; those before `warmupGames` only set nothing.
Verdict Judge(const std::vector<Sample>& samples, int warmupGames, double maxGrowthPercent);

}  // namespace soak
