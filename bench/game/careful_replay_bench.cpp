// Simulation speed of real levels of the committed table played to the win: the careful
// player finds the taps once (outside the timing), then the board scene replays them frame
// by frame through the game's own code, as the game does on a phone but without drawing.
// Reports simulated seconds per wall-clock second; a replay that does not win is an error.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/gameplay/level_table.h"
#include "tools/level_checker/careful_player.h"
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

/// Plays `level` with `seed`, tapping on the given frames; true when the game is won.
bool Replay(const Level& level, std::uint32_t seed, const std::vector<long long>& taps, long long lastFrame,
            long long& frames) {
  Playfield pf(level);
  pf.Start(seed);
  std::size_t next = 0;
  while (!pf.won() && !pf.lost() && pf.frame() <= lastFrame + 120) {
    if (next < taps.size() && pf.frame() == taps[next]) {
      pf.Tap();
      ++next;
    }
    pf.Step();
  }
  frames += pf.frame();
  return pf.won();
}

void BM_CarefulPlayerWins(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  const Level& level = TableLevel(number);
  constexpr std::uint32_t kSeed = 1;
  const RunResult plan = PlayLevel(level, kSeed);
  if (!plan.won) {
    state.SkipWithError(("the careful player did not win level " + std::to_string(number) + ": " + plan.reason).c_str());
    return;
  }
  std::vector<long long> taps;
  for (const ShotRecord& s : plan.shots) taps.push_back(s.frame);
  long long frames = 0;
  for (auto _ : state) {
    if (!Replay(level, kSeed, taps, plan.frames, frames)) {
      state.SkipWithError(("the replayed taps did not win level " + std::to_string(number)).c_str());
      return;
    }
  }
  state.counters["shots"] = static_cast<double>(taps.size());
  state.counters["sim_s_per_s"] =
      benchmark::Counter(static_cast<double>(frames) * kFrameSeconds, benchmark::Counter::kIsRate);
  state.SetLabel("level " + std::to_string(number));
}

// An early level, a middle one with four rings, a late busy one.
BENCHMARK(BM_CarefulPlayerWins)->Arg(1)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
