// Windows of tap times measured from a frame-by-frame gap forecast: edges between
// frames at the zero crossing, at 1 ms.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/level_checker/playfield.h"
#include "tools/level_checker/tap_windows.h"

namespace {

using namespace level_checker;

constexpr double kF = kFrameSeconds;

TEST(TapWindows, EdgesLieWhereTheGapCrossesZeroBetweenFrames) {
  struct Case {
    const char* name;
    std::vector<float> gaps;
    int slot, earliest;
    double open, close;  ///< seconds
  } cases[] = {
      // Symmetric crossings halfway between the slots' middles: whole slots.
      {"three slots", {-0.1f, 0.1f, 0.2f, 0.1f, -0.1f}, 2, 0, 1 * kF, 4 * kF},
      // The gap rises from -0.3 to 0.1: it crosses zero three quarters of the way.
      {"uneven crossing", {-0.3f, 0.1f, -0.1f}, 1, 0, 1.25 * kF, 2 * kF},
      {"open from the start", {0.2f, 0.2f, -0.2f}, 0, 0, 0, 2 * kF},
      // From -0.2 to 0.3 it crosses zero two fifths of the way.
      {"still open at the end", {-0.2f, 0.3f, 0.3f}, 2, 0, 0.9 * kF, 3 * kF},
      {"not before the earliest slot", {0.2f, 0.2f, 0.2f, 0.2f, -0.2f}, 3, 2, 2 * kF, 4 * kF},
      {"a touch is no window", {0.2f, -0.01f, 0.2f}, 1, 0, 0, 0},
      {"before the earliest slot is no window", {0.2f, 0.2f, 0.2f}, 0, 1, 0, 0},
      {"a gap that only reaches zero has no width", {-0.1f, 0.0f, -0.1f}, 1, 0, 1.5 * kF, 1.5 * kF},
  };
  for (const Case& c : cases) {
    const TapWindow w = WindowAround(c.gaps, c.slot, c.earliest);
    EXPECT_NEAR(w.open, c.open, 0.0006) << c.name;
    EXPECT_NEAR(w.close, c.close, 0.0006) << c.name;
    // Whole milliseconds.
    EXPECT_NEAR(w.open * 1000, std::round(w.open * 1000), 1e-6) << c.name;
    EXPECT_NEAR(w.close * 1000, std::round(w.close * 1000), 1e-6) << c.name;
  }
}

TEST(TapWindows, Median) {
  EXPECT_EQ(Median({}), 0);
  EXPECT_EQ(Median({0.3}), 0.3);
  EXPECT_EQ(Median({0.5, 0.1, 0.3}), 0.3);
  EXPECT_EQ(Median({0.4, 0.1, 0.2, 0.3}), 0.25);
}

}  // namespace
