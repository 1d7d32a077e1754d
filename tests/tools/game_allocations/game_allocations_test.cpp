// The whole game, not the board alone, allocates nothing once warm: a four-ring level
// played through the game host (the flow, missions credited at each landing and saved,
// outcomes, the ads' counters, analytics, the store, the journal recording as under the
// driver) by the careful player, won, then lost by blind taps. Counted through operator
// new, SDL's allocator and SQLite's, from the level's second second through its outcome
// sequence (building the next board is the next level's start). Then the same with an
// interstitial at the outcome: shown, closed by the player, the next one asked for and
// loaded by the simulated ad network.
#include <gtest/gtest.h>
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
#include "engine/platform/desktop_platform.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "game/gameplay/game_manager.h"
#include "services/iad.h"
#include "services/rad.h"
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
  bool adShown = false;  ///< an interstitial came with the outcome (and the next was asked for)
  bool adClosed = false;  ///< the player closed it within the counted frames
  bool requestsRan = false;  ///< the waterfall's timed requests for the next one ran in them
  std::size_t shots = 0;
  std::uint64_t total = 0;
  std::string frames;  ///< the first frames that allocated
};

class GameAllocationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  void TearDown() override {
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
    if (counting) Tally(c, Allocations() - before, frame);
  }
  static void Tally(Counted& c, std::uint64_t made, long long frame) {
    if (made == 0) return;
    if (c.frames.size() < 400) c.frames += " frame " + std::to_string(frame) + ": " + std::to_string(made) + ";";
    c.total += made;
  }
  /// The outcome sequence, counted until the frame that builds the next board (building a
  /// board is the next level's start, outside what is counted) or for six seconds. An
  /// interstitial that comes with the outcome stays a second on screen, then the player
  /// closes it (within a counted frame) and the sequence goes on.
  void AfterOutcome(Counted& c, long long& frame) {
    qe::DesktopAdNetwork& ads = m_host->platform().ads;
    int adFrames = 0;
    for (int i = 0; i < 60 * 6 && GameManager::instance && GameManager::instance->isGameOver; ++i, ++frame) {
      const std::uint64_t before = Allocations();
      if (ads.Overlay().fullscreen && ++adFrames > 60) c.adClosed = ads.CloseFullscreen() || c.adClosed;
      Step();
      if (!GameManager::instance || !GameManager::instance->isGameOver) break;  // the next board was built
      Tally(c, Allocations() - before, frame);
      c.adShown = c.adShown || ads.Overlay().fullscreen;
    }
    if (ads.Overlay().fullscreen) Run("ads close");  // left on screen: closed outside the count
    if (!c.adShown) return;
    // The next interstitial's lower tiers are asked for a second and two seconds of play
    // after the show (the clock stands still under the ad): the next board's first
    // seconds, left alone, are counted too.
    for (int i = 0; i < 150; ++i, ++frame) CountedStep(c, true, frame);
    const Tamarow::Plus::IAD* iad = Tamarow::Plus::IAD::IADs;
    c.requestsRan = iad && !iad->IsInvoking("LoadM1") && !iad->IsInvoking("LoadA1");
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

  /// Makes the next outcome bring an interstitial: the count one short of its due value,
  /// and the game played on (uncounted, the board left alone) until the play-time cap
  /// since the last one closed has run out. False when none would show.
  bool DueInterstitial() {
    qe::Journal::Instance().Drain();
    Tamarow::Plus::IAD* iad = Tamarow::Plus::IAD::IADs;
    if (!iad) return false;
    for (int i = 0; i < 60 * 120 && iad->capSecondsLeft() > 0; ++i) Step();
    iad->numCount = iad->numShow - 1;
    return iad->capSecondsLeft() == 0 && iad->Waterfall().AdToShowLoaded();
  }

  fs::path m_dir = fs::temp_directory_path() / ("quennel-game-allocations-" + std::to_string(getpid()));
  std::unique_ptr<app::GameHost> m_host;
  std::unique_ptr<app::HeadlessDriver> m_driver;
  std::ostringstream m_discard;
  test_support::SdlAllocationCount m_sdl;
};

/// Puts the interstitial's count back to where none is due at the next outcome: the
/// count still runs at every outcome, but showing an interstitial (and asking the
/// simulated network for the next) stays out of the counted games.
int HoldInterstitial() {
  // The driver's reader takes the journal's entries between games (its ring keeps the
  // room it grew to).
  qe::Journal::Instance().Drain();
  Tamarow::Plus::IAD* iad = Tamarow::Plus::IAD::IADs;
  if (!iad) return -1;
  iad->numCount = 0;
  return iad->numCount;
}

TEST_F(GameAllocationsTest, AFourRingLevelWonOrLostAllocatesNothingOnceWarm) {
  ASSERT_TRUE(test_support::SqliteAllocationCount::Installed());
  // Warm-up: one game of each kind, so every list, pool and statement has its room.
  const Counted firstWin = PlayToWin();
  ASSERT_TRUE(firstWin.won);
  ASSERT_GE(firstWin.shots, 10u);
  ASSERT_GT(m_host->store().GetInt("LevelUnlocked"), kLevel) << "the win reached the store";
  ASSERT_TRUE(PlayToLose().lost);

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::uint64_t saves = m_host->store().SaveCount();
    ASSERT_EQ(HoldInterstitial(), 0);
    const Counted won = PlayToWin();
    ASSERT_TRUE(won.won);
    EXPECT_FALSE(won.adShown);
    EXPECT_EQ(won.total, 0u) << "a won level, by frame:" << won.frames;
    // The landings were credited to the missions and saved as they came; the outcome
    // moved the ads' count.
    EXPECT_GE(m_host->store().SaveCount() - saves, won.shots);
    EXPECT_EQ(Tamarow::Plus::IAD::IADs->numCount, 1);

    ASSERT_EQ(HoldInterstitial(), 0);
    const Counted lost = PlayToLose();
    ASSERT_TRUE(lost.lost);
    EXPECT_FALSE(lost.adShown);
    EXPECT_EQ(lost.total, 0u) << "a lost level, by frame:" << lost.frames;
    EXPECT_EQ(Tamarow::Plus::IAD::IADs->numCount, 1);
  }
}

/// An interstitial comes with a won and with a lost level: it shows, stays a second, is
/// closed, and the next is asked for (all three tiers' timed requests) and loads, all
/// within the counted frames, after one interstitial shown in the warm-up.
TEST_F(GameAllocationsTest, InterstitialsWithWonAndLostLevelsAllocateNothingOnceWarm) {
  ASSERT_TRUE(PlayToWin().won);
  ASSERT_TRUE(PlayToLose().lost);
  ASSERT_TRUE(DueInterstitial());
  const Counted warm = PlayToWin();
  ASSERT_TRUE(warm.won);
  ASSERT_TRUE(warm.adShown && warm.adClosed);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(DueInterstitial());
    const Counted won = PlayToWin();
    ASSERT_TRUE(won.won);
    EXPECT_TRUE(won.adShown && won.adClosed && won.requestsRan);
    EXPECT_EQ(won.total, 0u) << "a won level with an interstitial, by frame:" << won.frames;

    ASSERT_TRUE(DueInterstitial());
    const Counted lost = PlayToLose();
    ASSERT_TRUE(lost.lost);
    EXPECT_TRUE(lost.adShown && lost.adClosed && lost.requestsRan);
    EXPECT_EQ(lost.total, 0u) << "a lost level with an interstitial, by frame:" << lost.frames;
    // The count starts again after the one shown, and the next ad has loaded.
    EXPECT_LT(Tamarow::Plus::IAD::IADs->numCount, 3);
    EXPECT_TRUE(Tamarow::Plus::IAD::IADs->Waterfall().AdToShowLoaded());
  }
}

/// A rewarded video watched to its reward and closed, the next one asked for and loaded,
/// after one in the warm-up. Its mode unlocks nothing, so that no board is built in the
/// counted frames (the unlock's new board is a level start).
TEST_F(GameAllocationsTest, ARewardedVideoAllocatesNothingOnceWarm) {
  ASSERT_TRUE(PlayToWin().won);
  qe::DesktopAdNetwork& ads = m_host->platform().ads;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    qe::Journal::Instance().Drain();
    Tamarow::Plus::RAD* rad = Tamarow::Plus::RAD::RADs;
    ASSERT_TRUE(rad && rad->readyToShow());
    rad->mode = 1;
    const int rewards = rad->Adstimes;
    Counted c;
    long long frame = 0;
    const std::uint64_t before = Allocations();
    rad->ShowRewardBasedVideo();
    Tally(c, Allocations() - before, frame);
    for (; frame < 60 * 6; ++frame) CountedStep(c, true, frame);  // past the countdown's reward
    const std::uint64_t closing = Allocations();
    c.adClosed = ads.CloseFullscreen();
    Tally(c, Allocations() - closing, frame);
    for (; frame < 60 * 10; ++frame) CountedStep(c, true, frame);
    EXPECT_TRUE(c.adClosed);
    EXPECT_EQ(rad->Adstimes, rewards + 1);
    EXPECT_TRUE(rad->readyToShow()) << "the next video loaded";
    if (round > 0) {
      EXPECT_EQ(c.total, 0u) << "a rewarded video, by frame:" << c.frames;
    }
  }
}

}  // namespace
