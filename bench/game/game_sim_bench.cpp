// Headless simulation speed of whole levels through the driver: the game installed on a
// host, played with driver commands (a tap every 0.7 s for 20 simulated seconds; failed
// levels are played again by the menu as in a real run). Blind taps win level 1 quickly
// and then mostly lose and restart level 2, so this measures the driver path and the
// menus, not a won level: careful_replay_bench.cpp plays levels to the win. Reports
// simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/log.h"
#include "game/gameplay/level_manager.h"

namespace {

using namespace Tamarow::Quennel2_Velloran;

/// Swallows the driver's answers.
struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
};

/// Four rings with standing dots, both queues, every fan.
Level BusyLevel() {
  Level l(1100);
  const int on[4] = {4, 3, 3, 2}, bottom[4] = {3, 2, 2, 2}, top[4] = {2, 2, 1, 1};
  for (int k = 1; k <= 4; ++k) {
    l.SetOnCenter(k, on[k - 1]);
    l.SetBottomLine(k, bottom[k - 1]);
    l.SetTopLine(k, top[k - 1]);
  }
  l.leftFan = l.rightFan = l.topFan = l.bottomFan = 1;
  l.rotateDelay = 6;
  return l;
}

void RunLevel(benchmark::State& state, int level, bool busy) {
  qe::SetLogToStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / ("quennel-bench-game-" + std::to_string(level));
  std::filesystem::remove_all(dir);
  NullBuffer nothing;
  std::ostream out(&nothing);
  double simulated = 0;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      app::HostOptions o;
      o.headless = true;
      o.dataDir = dir;
      auto host = std::make_unique<app::GameHost>(o);
      app::InstallGame(*host);
      if (busy) LevelManager::instance->levels[static_cast<std::size_t>(level - 1)] = BusyLevel();
      app::HeadlessDriver driver(*host, out);
      state.ResumeTiming();
      driver.Execute("play " + std::to_string(level));
      for (int i = 0; i < 29; ++i) {
        driver.Execute("wait 0.7");
        driver.Execute("tap");
        driver.Execute("events");  // the journal is drained as a driver client does
      }
      simulated += host->engine().time().unscaledTime;
      frames += host->engine().time().frameCount;
      state.PauseTiming();
    }
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_DriverLevel1(benchmark::State& state) { RunLevel(state, 1, false); }
void BM_DriverBusyLevel(benchmark::State& state) { RunLevel(state, 1100, true); }

BENCHMARK(BM_DriverLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriverBusyLevel)->Unit(benchmark::kMillisecond);

}  // namespace
