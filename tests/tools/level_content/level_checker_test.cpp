// The level checker's own parts: its ring clocks and shot forecast must match the game
// frame for frame, the windows it measures must be the taps the game lets land, it must
// lose or stall on levels that cannot be won, the human hand must pay for narrow windows,
// and the worker processes must report what a run in process reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "game/gameplay/game_manager.h"
#include "tests/support/make_level.h"
#include "tools/level_checker/careful_player.h"
#include "tools/level_checker/gap_player.h"
#include "tools/level_checker/hand_player.h"
#include "tools/level_checker/check_summary.h"
#include "tools/level_checker/playfield.h"
#include "tools/level_checker/worker_pool.h"

namespace {

using namespace level_checker;
using qe::Ease;

/// A level numbered 7 (reports name it), made like every test's levels.
Level MakeLevel(std::array<int, 4> standing, std::array<int, 4> bottom, std::array<int, 4> top, float delay, Ease ease,
                bool right = false) {
  Level l = test_support::MakeLevel(standing, bottom, top, delay, ease, right);
  l.levelNumber = 7;
  return l;
}

class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override { qe::SetLogToStderr(false); }
};

TEST_F(CheckerTest, RingClocksFollowTheRingsThroughManyCyclesOfEveryKindOfCurve) {
  // Short cycles so that many relaunches happen; curves that jump, swing back and overshoot.
  for (Ease ease : {Ease::Linear, Ease::Unset, Ease::InBack, Ease::OutExpo, Ease::InOutElastic, Ease::OutBounce,
                    Ease::Flash, Ease::InOutFlash}) {
    for (bool right : {false, true}) {
      Playfield field(MakeLevel({3, 2, 2, 1}, {3, 0, 0, 0}, {}, 1.3f, ease, right));
      field.Start(4);
      RingWatch watch(field);
      for (int f = 0; f < 600; ++f) {
        field.Step();
        watch.AfterFrame(field);
      }
      EXPECT_EQ(watch.misses(), 0) << qe::EaseName(ease) << (right ? " right" : " left");
      for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(AngleDelta(watch.clocks()[static_cast<std::size_t>(k - 1)].AngleAt(field.frame()), field.RingAngle(k)),
                    0, 0.01)
            << qe::EaseName(ease) << " ring " << k;
    }
  }
}

struct ForecastCase {
  const char* name;
  Level level;
};

TEST_F(CheckerTest, ForecastClearanceTellsWhichTapsLose) {
  // Tap once after every frame of a stretch of time, each in a fresh game, and compare
  // the outcome with the forecast made just before the tap.
  const ForecastCase cases[] = {
      {"one ring", MakeLevel({3, 0, 0, 0}, {1, 0, 0, 0}, {}, 3, Ease::Linear)},
      {"the first of two taps (the steps after its landing count)",
       MakeLevel({4, 0, 0, 0}, {2, 0, 0, 0}, {}, 2, Ease::InOutQuad, true)},
      {"through two outer rings, both queues, a jerky curve",
       MakeLevel({2, 3, 4, 0}, {2, 0, 0, 0}, {0, 1, 0, 0}, 2.5f, Ease::OutBack, true)},
      // The last tap: the level is won by the last landing, so both final dots must land clear.
      {"the last tap of both queues", MakeLevel({2, 3, 4, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, 2.5f, Ease::OutBack, true)},
      {"to ring 4 past nothing, fast, across cycle ends", MakeLevel({0, 0, 0, 9}, {0, 0, 0, 1}, {}, 1.2f, Ease::InOutCubic)},
  };
  for (const ForecastCase& c : cases) {
    int lost = 0, safe = 0;
    for (int wait = 14; wait < 14 + 150; ++wait) {
      Playfield field(c.level);
      field.Start(2);
      RingWatch watch(field);
      for (int f = 0; f < wait; ++f) {
        field.Step();
        watch.AfterFrame(field);
      }
      const float clearance = TapClearance(field, watch);
      field.Tap();
      for (int f = 0; f < 20 && !field.lost(); ++f) field.Step();
      if (clearance < -0.01f) {
        EXPECT_TRUE(field.lost()) << c.name << ": tap after frame " << wait << ", forecast " << clearance;
      } else if (clearance > 0.01f) {
        EXPECT_FALSE(field.lost()) << c.name << ": tap after frame " << wait << ", forecast " << clearance;
      }
      lost += field.lost() ? 1 : 0;
      safe += field.lost() ? 0 : 1;
    }
    // Both outcomes must occur, or the comparison proves nothing.
    EXPECT_GT(lost, 5) << c.name;
    EXPECT_GT(safe, 5) << c.name;
  }
}

TEST_F(CheckerTest, LevelsThatCannotBeWonAreReportedAsSuch) {
  struct Case {
    const char* name;
    Level level;
    bool stuck;  ///< false: lost
  };
  const Case cases[] = {
      // 28 dots on ring 1 stand closer than a dot's width: they touch at the first step.
      {"standing dots touch", MakeLevel({28, 0, 0, 0}, {1, 0, 0, 0}, {}, 8, Ease::Linear), false},
      // 24 standing dots leave gaps of about 0.14: no dot fits in any of them.
      {"no room on the ring", MakeLevel({24, 0, 0, 0}, {3, 0, 0, 0}, {}, 8, Ease::Linear), true},
  };
  for (const Case& c : cases) {
    PlayerOptions o;
    o.giveUpSeconds = 15;
    const RunResult r = PlayLevel(c.level, 1, o);
    EXPECT_FALSE(r.won) << c.name;
    EXPECT_EQ(r.stuck, c.stuck) << c.name << ": " << r.reason;
    EXPECT_TRUE(r.shots.empty()) << c.name;
  }
}

TEST_F(CheckerTest, AWonRunKeepsItsMarginAndCountsItsTaps) {
  const Level level = MakeLevel({4, 0, 0, 0}, {6, 0, 0, 0}, {5, 0, 0, 0}, 6, Ease::InOutSine);
  const RunResult r = PlayLevel(level, 3);
  ASSERT_TRUE(r.won) << r.reason;
  EXPECT_EQ(r.shots.size(), 6u);  // both queues shoot at each tap
  EXPECT_GE(r.tightest, PlayerOptions{}.margin);
  EXPECT_EQ(r.forecastMisses, 0);
  for (const ShotRecord& s : r.shots) EXPECT_GT(s.window, 0);
}

TEST_F(CheckerTest, MeasuredWindowMatchesTheTapsThatTheGameLetsLand) {
  // One tap past twelve standing dots: tap after every frame around the careful player's
  // choice, each in a fresh game, and compare the run of taps that do not lose with the
  // window the player measured (its edges lie between frames, so within a frame).
  const Level level = MakeLevel({12, 0, 0, 0}, {1, 0, 0, 0}, {}, 4, Ease::Linear);
  const RunResult r = PlayLevel(level, 2);
  ASSERT_TRUE(r.won) << r.reason;
  ASSERT_EQ(r.shots.size(), 1u);
  const long long chosen = std::llround(r.shots[0].time / kFrameSeconds);
  auto lands = [&](long long frame) {
    Playfield field(level);
    field.Start(2);
    while (field.frame() < frame) field.Step();
    field.Tap();
    for (int f = 0; f < 20 && !field.lost(); ++f) field.Step();
    return !field.lost();
  };
  ASSERT_TRUE(lands(chosen));
  long long lo = chosen, hi = chosen;
  while (lo > chosen - 60 && lands(lo - 1)) --lo;
  while (hi < chosen + 60 && lands(hi + 1)) ++hi;
  const double played = static_cast<double>(hi - lo + 1) * kFrameSeconds;
  EXPECT_NEAR(r.shots[0].window, played, kFrameSeconds + 0.001) << "frames " << lo << " to " << hi;
  EXPECT_LT(r.shots[0].window, 0.1);  // the fixture is meant to be narrow
  EXPECT_DOUBLE_EQ(r.narrowestWindow, r.shots[0].window);
  EXPECT_DOUBLE_EQ(r.medianWindow, r.shots[0].window);
  EXPECT_GE(r.longestWait, 0);
  EXPECT_LE(r.longestWait, r.shots[0].waited + kFrameSeconds);  // its window opens within the tap's frame
}

TEST_F(CheckerTest, TheHandRetriesNarrowLevelsAndWinsOpenOnesAtOnce) {
  const Level open = MakeLevel({2, 0, 0, 0}, {3, 0, 0, 0}, {}, 8, Ease::Linear);
  const Level narrow = MakeLevel({12, 0, 0, 0}, {1, 0, 0, 0}, {}, 4, Ease::Linear);
  HandOptions steady;  // no timing error: it hits the middle of what it aims at
  steady.timingSigma = 0;
  steady.lateSeconds = 0;
  int openTries = 0, narrowTries = 0, steadyTries = 0;
  const int seeds = 12;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    const HandResult a = PlayByHand(open, seed), b = PlayByHand(narrow, seed), c = PlayByHand(narrow, seed, steady);
    EXPECT_TRUE(a.won && b.won && c.won) << "seed " << seed << ": " << a.reason << b.reason << c.reason;
    openTries += a.attempts;
    narrowTries += b.won ? b.attempts : HandOptions{}.maxAttempts;  // one that gives up pays every try
    steadyTries += c.attempts;
    EXPECT_EQ(a.taps, 3 * a.attempts) << "seed " << seed;  // every try of the open level is won whole
  }
  EXPECT_EQ(openTries, seeds);
  EXPECT_EQ(steadyTries, seeds);
  // A window of about 30 ms against a 35 ms spread: most first tries fail.
  EXPECT_GT(narrowTries, seeds * 3 / 2);
}

TEST_F(CheckerTest, TheGapWatcherWinsOpenLevelsAtOnceAndPaysForNarrowGaps) {
  // It sees the same board as the hand but no windows: an open ring is easy, a ring whose
  // gaps only just fit a dot costs it tries (or it finds no gap to aim at), and without a
  // timing error it hits the gaps it aims at on a steadily turning ring.
  const Level open = MakeLevel({2, 0, 0, 0}, {3, 0, 0, 0}, {}, 8, Ease::Linear);
  const Level narrow = MakeLevel({12, 0, 0, 0}, {1, 0, 0, 0}, {}, 4, Ease::Linear);
  const Level crowded = MakeLevel({0, 0, 0, 8}, {0, 0, 0, 20}, {}, 4.5f, Ease::Linear);
  GapOptions steady;
  steady.timingSigma = 0;
  steady.lateSeconds = 0;
  int openTries = 0, narrowTries = 0, steadyTries = 0;
  const int seeds = 8;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    const HandResult a = PlayByGaps(open, seed), b = PlayByGaps(narrow, seed), c = PlayByGaps(crowded, seed, steady);
    EXPECT_TRUE(a.won && c.won) << "seed " << seed << ": " << a.reason << c.reason;
    openTries += a.attempts;
    narrowTries += b.won ? b.attempts : GapOptions{}.maxAttempts;  // one that gives up pays every try
    steadyTries += c.attempts;
    EXPECT_EQ(a.taps, 3 * a.attempts) << "seed " << seed;
  }
  EXPECT_EQ(openTries, seeds);
  EXPECT_GT(narrowTries, seeds * 3 / 2);
  EXPECT_LE(steadyTries, seeds + 2);
}

TEST_F(CheckerTest, TheHandGivesUpALevelWithNoWindow) {
  HandOptions o;
  o.look.giveUpSeconds = 10;
  const HandResult r = PlayByHand(MakeLevel({24, 0, 0, 0}, {3, 0, 0, 0}, {}, 8, Ease::Linear), 1, o);
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.attempts, 1);  // retrying cannot open a window
  EXPECT_EQ(r.taps, 0);
  EXPECT_NE(r.reason.find("no window"), std::string::npos) << r.reason;
}

TEST_F(CheckerTest, WorkerProcessesReportWhatOneProcessReports) {
  const std::vector<Level> levels = {MakeLevel({2, 0, 0, 0}, {4, 0, 0, 0}, {}, 8, Ease::Linear),
                                     MakeLevel({28, 0, 0, 0}, {1, 0, 0, 0}, {}, 8, Ease::Linear),
                                     MakeLevel({3, 3, 0, 0}, {2, 3, 0, 0}, {2, 0, 0, 0}, 7, Ease::OutQuad, true)};
  CheckOptions o;
  o.seeds = 3;
  o.handSeeds = 2;
  o.gapSeeds = 2;
  const auto alone = CheckLevels(levels, o, 1);
  const auto pooled = CheckLevels(levels, o, 3);
  ASSERT_EQ(pooled.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(pooled[i].seedsRun, 3);
    EXPECT_EQ(pooled[i].seedsWon, alone[i].seedsWon) << i;
    EXPECT_FLOAT_EQ(pooled[i].tightest, alone[i].tightest) << i;
    EXPECT_DOUBLE_EQ(pooled[i].difficulty, alone[i].difficulty) << i;
    EXPECT_DOUBLE_EQ(pooled[i].narrowestWindow, alone[i].narrowestWindow) << i;
    EXPECT_DOUBLE_EQ(pooled[i].medianWindow, alone[i].medianWindow) << i;
    EXPECT_DOUBLE_EQ(pooled[i].longestWait, alone[i].longestWait) << i;
    EXPECT_EQ(pooled[i].handRuns, 2) << i;
    EXPECT_EQ(pooled[i].handWon, alone[i].handWon) << i;
    EXPECT_DOUBLE_EQ(pooled[i].attempts, alone[i].attempts) << i;
    EXPECT_EQ(pooled[i].gapRuns, 2) << i;
    EXPECT_EQ(pooled[i].gapWon, alone[i].gapWon) << i;
    EXPECT_DOUBLE_EQ(pooled[i].gapAttempts, alone[i].gapAttempts) << i;
    ASSERT_EQ(pooled[i].failures.size(), alone[i].failures.size()) << i;
    for (std::size_t f = 0; f < pooled[i].failures.size(); ++f) {
      EXPECT_EQ(pooled[i].failures[f].seed, alone[i].failures[f].seed);
      EXPECT_EQ(pooled[i].failures[f].reason, alone[i].failures[f].reason);
    }
  }
  EXPECT_TRUE(pooled[0].wonAll());
  EXPECT_EQ(pooled[0].handWon, 2);
  EXPECT_EQ(pooled[1].seedsWon, 0);
  EXPECT_EQ(pooled[1].handWon, 0);
}

TEST_F(CheckerTest, LevelRangesAndUnreadableRows) {
  std::string error;
  const auto ok = ParseLevelRanges("1-100,205,300-310", error);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(InRanges(*ok, 1) && InRanges(*ok, 100) && InRanges(*ok, 205) && InRanges(*ok, 305));
  EXPECT_FALSE(InRanges(*ok, 101) || InRanges(*ok, 206) || InRanges(*ok, 0));
  for (const char* bad : {"", "5-3", "x", "1-", "1,,2", "-4"}) EXPECT_FALSE(ParseLevelRanges(bad, error)) << bad;

  // A designer's typo in one row: the row is named and left out, the others are read.
  const auto path = std::filesystem::temp_directory_path() / "level_checker_test_table.tsv";
  {
    std::ofstream out(path);
    out << "# a comment\nlevelNumber\tonCenter1\tbottomLine1\trotateDelay\tdifficulty\n"
           "1\t2\t4\t8\t0.5\n2\tthree\t4\t8\t0.5\n3\t1\t5\t9\t1.0\n";
  }
  std::vector<std::string> problems;
  bool opened = false;
  const auto levels = ReadLevelTableFile(path.string(), problems, opened);
  std::filesystem::remove(path);
  EXPECT_TRUE(opened);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1].levelNumber, 3);
  EXPECT_EQ(levels[1].bottomLine1, 5);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("line 4"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("onCenter1"), std::string::npos) << problems[0];
}

}  // namespace
