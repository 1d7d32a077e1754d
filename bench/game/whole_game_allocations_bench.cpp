// What the whole game, not the board alone, allocates once warm: a four-ring level played
// through the game host (the flow, missions credited at each landing and saved,
// outcomes, the ads' counters, analytics, the store) by the careful player, won, then
// lost by blind taps. Counted through operator new, SDL's allocator and SQLite's, from
// the level's second second through its outcome sequence (building the next board is
// the next level's start). Reports the counts of the third and fourth games.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "game/gameplay/game_manager.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/sdl_allocation_count.h"
#include "tests/support/sqlite_allocation_count.h"
#include "tools/level_checker/careful_player.h"
#include "tools/level_checker/playfield.h"

namespace {
namespace fs = std::filesystem;
using Tamarow::Quennel2_Velloran::GameManager;

/// Made before SQLite's first use.
const test_support::SqliteAllocationCount g_sqlite;

/// Level 847: every ring has dots standing and dots queued (below and above), all four
/// fans; not shuffled, so the same taps replay the same game.
constexpr int kLevel = 847;

std::uint64_t Allocations() {
  return test_support::AllocationCount() + test_support::SdlAllocationCount::Count() +
         test_support::SqliteAllocationCount::Count();
}

bool GameReady() {
  const GameManager* gm = GameManager::instance;
  return gm && !gm->isGameOver && !(gm->BottomDotsList.empty() && gm->TopDotsList.empty());
}

struct Counted {
  bool won = false, lost = false;
  std::size_t shots = 0;
  std::uint64_t total = 0;
  std::string frames;  ///< the first frames that allocated
};

class WholeGame {
 public:
  WholeGame() {
    qe::SetLogToStderr(false);
    qe::Journal::Instance().Drain();
    fs::remove_all(m_dir);
    app::HostOptions o;
    o.headless = true;
    o.dataDir = m_dir;
    o.seed = 1;
    o.seedGiven = true;
    o.deviceLanguage = "English";
    m_host = std::make_unique<app::GameHost>(o);
    app::InstallGame(*m_host);
    m_driver = std::make_unique<app::HeadlessDriver>(*m_host, m_discard);
    Run("wait 0.5");
  }
  ~WholeGame() {
    m_driver.reset();
    m_host.reset();
    qe::Journal::Instance().Drain();
    fs::remove_all(m_dir);
  }
  void Run(const std::string& line) {
    m_driver->Execute(line);
    m_discard.str("");
  }
  void Step() { m_host->Step(app::HeadlessDriver::kFrameSeconds); }
  /// Starts the level and steps until its board is ready; false when it never is.
  bool StartLevel() {
    Run("play " + std::to_string(kLevel));
    for (int i = 0; i < 60 * 20 && !GameReady(); ++i) Step();
    return GameReady() && GameManager::instance->LEVEL.levelNumber == kLevel;
  }
  /// Steps one frame, counting its allocations once `counting` is on.
  void CountedStep(Counted& c, bool counting, long long frame) {
    const std::uint64_t before = Allocations();
    Step();
    const std::uint64_t made = Allocations() - before;
    if (!counting || made == 0) return;
    if (c.total == 0 || c.frames.size() < 400) c.frames += " frame " + std::to_string(frame) + ": " + std::to_string(made) + ";";
    c.total += made;
  }
  /// The outcome sequence, counted until the next board is being built (building a board
  /// is the level's start, outside what is counted) or for six seconds.
  void AfterOutcome(Counted& c, long long& frame) {
    for (int i = 0; i < 60 * 6 && GameManager::instance && GameManager::instance->isGameOver; ++i, ++frame)
      CountedStep(c, true, frame);
  }
  /// The careful player wins the level (it plans outside the frames; only the game's
  /// frames are counted), then the outcome sequence and the next board run.
  Counted PlayToWin() {
    Counted c;
    if (!StartLevel()) return c;
    long long frame = 0;
    level_checker::Playfield field(m_host->engine(), m_host->input(), [&] {
      CountedStep(c, frame >= 60, frame);
      ++frame;
    });
    const level_checker::RunResult r = level_checker::PlayGame(field);
    c.won = field.won();
    c.lost = field.lost();
    c.shots = r.shots.size();
    AfterOutcome(c, frame);
    return c;
  }
  /// Taps a sixth of a second apart from the first second on: dots soon meet.
  Counted PlayToLose() {
    Counted c;
    if (!StartLevel()) return c;
    long long frame = 0;
    level_checker::Playfield field(m_host->engine(), m_host->input(), [&] { CountedStep(c, frame >= 60, frame); });
    for (; !field.won() && !field.lost() && frame < 60 * 60; ++frame) {
      if (frame >= 60 && frame % 10 == 0) field.Tap();
      field.Step();
    }
    c.won = field.won();
    c.lost = field.lost();
    AfterOutcome(c, frame);
    return c;
  }

  fs::path m_dir = fs::temp_directory_path() / ("quennel-game-allocations-" + std::to_string(getpid()));
  std::unique_ptr<app::GameHost> m_host;
  std::unique_ptr<app::HeadlessDriver> m_driver;
  std::ostringstream m_discard;
  test_support::SdlAllocationCount m_sdl;
};

void BM_WholeGameFourRingLevel(benchmark::State& state) {
  if (!test_support::SqliteAllocationCount::Installed()) {
    state.SkipWithError("SQLite was in use before its allocations could be counted");
    return;
  }
  for (auto _ : state) {
    WholeGame game;
    // Warm-up: one game of each kind, so every list, pool and statement has its room.
    const Counted firstWin = game.PlayToWin();
    const Counted firstLoss = game.PlayToLose();
    const Counted won = game.PlayToWin();
    const Counted lost = game.PlayToLose();
    if (!firstWin.won || !firstLoss.lost || !won.won || !lost.lost) {
      state.SkipWithError("a game did not end as planned");
      return;
    }
    state.counters["shots_won"] = static_cast<double>(won.shots);
    state.counters["allocs_won"] = static_cast<double>(won.total);
    state.counters["allocs_lost"] = static_cast<double>(lost.total);
    if (won.total + lost.total > 0)
      std::printf("won:%s\nlost:%s\n", won.frames.c_str(), lost.frames.c_str());
  }
}
BENCHMARK(BM_WholeGameFourRingLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
