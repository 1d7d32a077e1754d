// Speed of the level checker on one thread: simulated seconds of play per wall-clock
// second, for the careful player on levels of the committed table (a quiet one, a busy
// one) and for the board alone (frames stepped, nobody tapping) on the busiest of them;
// and the human-hand player's tries of a level until it wins (attempts per second).
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "game/gameplay/level_table.h"
#include "tools/level_checker/careful_player.h"
#include "tools/level_checker/hand_player.h"
#include "tools/level_checker/playfield.h"

namespace {

using namespace level_checker;

const Level& TableLevel(int number) {
  static const std::vector<Level> table = [] {
    qe::SetLogToStderr(false);
    return Tamarow::Quennel2_Velloran::LoadLevelTable(Tamarow::Quennel2_Velloran::DefaultLevelTablePath());
  }();
  return table[static_cast<std::size_t>(number - 1)];
}

void BM_CheckerPlaysLevel(benchmark::State& state) {
  const Level& level = TableLevel(static_cast<int>(state.range(0)));
  double simulated = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    const RunResult r = PlayLevel(level, seed);
    seed = seed % 5 + 1;
    simulated += r.seconds;
    benchmark::DoNotOptimize(r.won);
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void BM_HandWinsLevel(benchmark::State& state) {
  const Level& level = TableLevel(static_cast<int>(state.range(0)));
  double attempts = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    const HandResult r = PlayByHand(level, seed++);
    attempts += r.attempts;
    benchmark::DoNotOptimize(r.won);
  }
  state.counters["attempts_per_s"] = benchmark::Counter(attempts, benchmark::Counter::kIsRate);
}

void BM_BoardAlone(benchmark::State& state) {
  const Level& level = TableLevel(static_cast<int>(state.range(0)));
  Playfield field(level);
  field.Start(1);
  long long frames = 0;
  for (auto _ : state) {
    field.Step();
    ++frames;
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(static_cast<double>(frames) * kFrameSeconds, benchmark::Counter::kIsRate);
}

// Level 50 (one or two rings, few dots) and level 1000 (late, busy boards).
BENCHMARK(BM_CheckerPlaysLevel)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWinsLevel)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardAlone)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
