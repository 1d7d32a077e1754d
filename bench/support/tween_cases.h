#pragma once
// The workload the tween benchmarks share, so that both sides of a comparison do the same
// work: how many tweens, on which curves, where in their cycles, how many interleaved
// rounds; and how a case reports its figures, or fails when a side computed wrong values
// (the program then exits with 1).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/support/interleaved_rounds.h"

namespace qn_bench {

/// Tween counts every comparison runs at: in L1/L2, in L3, and well past it.
inline constexpr std::int64_t kTweenCounts[] = {1000, 10000, 100000, 1000000};

/// Interleaved rounds per case: many where a round is short, fewer where it takes
/// milliseconds (the spread of the rounds is then small anyway).
inline std::size_t RoundsFor(std::size_t count) { return count <= 10000 ? 200 : count <= 100000 ? 60 : 20; }

/// Where each tween stands in its cycle when the timed rounds begin, as a fraction of it:
/// uniform in [0.05, 0.95] from a fixed seed, the same list on both sides. The rounds
/// then move every tween by well under a hundredth of its cycle, so all stay inside it.
inline std::vector<float> RandomPositions(std::size_t count, std::uint32_t seed = 20240611u) {
  std::mt19937 gen(seed);
  std::vector<float> positions(count);
  for (float& p : positions) p = 0.05f + 0.9f * static_cast<float>(static_cast<double>(gen()) / 4294967296.0);
  return positions;
}

/// Set once any case failed; the benchmark's main returns 1 then.
inline bool& AnyCaseFailed() {
  static bool failed = false;
  return failed;
}

/// Fails the case: reported as an error, and the program's exit code is 1.
inline void FailCase(benchmark::State& state, const std::string& why) {
  AnyCaseFailed() = true;
  state.SkipWithError(why.c_str());
}

/// The figures of a comparison, in microseconds per round, and what it measured.
inline void ReportPair(benchmark::State& state, const PairFigures& f, std::size_t count, std::size_t rounds) {
  state.counters["tweens"] = static_cast<double>(count);
  state.counters["rounds"] = static_cast<double>(rounds);
  state.counters["ours_min_us"] = f.ours.min;
  state.counters["ours_med_us"] = f.ours.median;
  state.counters["tweeny_min_us"] = f.reference.min;
  state.counters["tweeny_med_us"] = f.reference.median;
  state.counters["ratio_min"] = f.RatioMin();
  state.counters["ratio_med"] = f.RatioMedian();
}

}  // namespace qn_bench

/// A benchmark main whose exit code says whether every case computed the right values.
#define QN_BENCHMARK_MAIN_CHECKED()                                          \
  int main(int argc, char** argv) {                                          \
    ::benchmark::Initialize(&argc, argv);                                    \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;      \
    ::benchmark::RunSpecifiedBenchmarks();                                   \
    ::benchmark::Shutdown();                                                 \
    return ::qn_bench::AnyCaseFailed() ? 1 : 0;                              \
  }
