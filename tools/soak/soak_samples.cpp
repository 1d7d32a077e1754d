/*
 * Measures the memory of the running process and decides whether a series of samples shows a leak.
 * Judge drops the samples from the warm-up, compares the first and last memory figures, then
 * compares the peak of each counter between the two halves. Problems add up, so one verdict can
 * list several.
 */
#include "tools/soak/soak_samples.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace soak {

// The first two fields of statm are counted in pages, hence the page size. With 4096-byte pages,
// 25600 resident pages give 102400 KiB.
std::size_t ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  if (!(statm >> total >> resident)) return 0;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

Verdict Judge(const std::vector<Sample>& samples, int warmupGames, double maxGrowthPercent) {
  Verdict v;
  std::vector<Sample> after;
  for (const Sample& s : samples)
    if (s.games >= warmupGames) after.push_back(s);
  // A single sample has nothing to be compared with, so a run that is too short fails instead of
  // passing by default.
  if (after.size() < 2) {
    v.ok = false;
    v.problems.push_back("too few samples after the warm-up");
    return v;
  }
  v.startKiB = after.front().residentKiB;
  v.endKiB = after.back().residentKiB;
  // Samples hold 0 when memory could not be read; the test avoids dividing by it.
  v.growthPercent = v.startKiB ? 100.0 * (static_cast<double>(v.endKiB) - static_cast<double>(v.startKiB)) /
                                     static_cast<double>(v.startKiB)
                               : 0;
  if (v.growthPercent >= maxGrowthPercent) {
    v.ok = false;
    v.problems.push_back("resident memory grew by more than the limit");
  }
  // The second half may not go past what the first half reached.
  const std::size_t half = after.size() / 2;
  auto maxOf = [&](std::size_t from, std::size_t to, auto field) {
    double m = 0;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, static_cast<double>(field(after[i])));
    return m;
  };
  struct Counter {
    const char* name;
    double (*get)(const Sample&);
  };
  const Counter counters[] = {
      {"objects", [](const Sample& s) { return static_cast<double>(s.objects); }},
      {"tweens", [](const Sample& s) { return static_cast<double>(s.tweens); }},
      {"routines", [](const Sample& s) { return static_cast<double>(s.routines); }},
      {"journal", [](const Sample& s) { return static_cast<double>(s.journal); }},
  };
  for (const Counter& c : counters) {
    // With an odd count the middle sample belongs to the second half. Peaks of 42 and 42 pass,
    // while 42 and then 43 fail.
    const double first = maxOf(0, half, c.get), second = maxOf(half, after.size(), c.get);
    if (second > first) {
      v.ok = false;
      v.problems.push_back(std::string(c.name) + " alive kept growing");
    }
  }
  return v;
}

}  // namespace soak
