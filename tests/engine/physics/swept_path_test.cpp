#include "engine/physics/swept_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qe {
namespace {

TEST(SweptPath, SegmentTouchesAtClosestApproachNotOnlyAtTheEnds) {
  struct Case {
    const char* what;
    Vec2 d0, d1;
    float reach;
    bool touches;
  };
  const Case cases[] = {
      {"passes through, both ends outside", {-1, 0}, {1, 0}, 0.8f, true},
      {"passes just inside", {-1, 0.79f}, {1, 0.79f}, 0.8f, true},
      {"passes just outside", {-1, 0.81f}, {1, 0.81f}, 0.8f, false},
      {"grazes exactly", {-1, 0.8f}, {1, 0.8f}, 0.8f, true},
      {"stops short", {-3, 0}, {-0.9f, 0}, 0.8f, false},
      {"ends inside", {-3, 0}, {-0.5f, 0}, 0.8f, true},
      {"starts inside, leaves", {0.5f, 0}, {3, 0}, 0.8f, true},
      {"does not move, outside", {1, 1}, {1, 1}, 0.8f, false},
      {"does not move, inside", {0.2f, 0.2f}, {0.2f, 0.2f}, 0.8f, true},
      {"moving away", {1, 0}, {5, 0}, 0.8f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SegmentComesWithin(c.d0, c.d1, c.reach), c.touches);
  }
}

TEST(SweptPath, PathsThatCrossAtDifferentTimesDoNotTouch) {
  // A crosses the origin at a quarter of the step, B at three quarters.
  const SweptPath a = MakeSweptPath({-1, 0}, {3, 0}, 0);
  const SweptPath b = MakeSweptPath({0, -3}, {0, 1}, 0);
  EXPECT_FALSE(SweptCirclesTouch(a, b, 0.8f));
  // Crossing at the same time they do.
  const SweptPath c = MakeSweptPath({0, -2}, {0, 2}, 0);
  const SweptPath d = MakeSweptPath({-2, 0}, {2, 0}, 0);
  EXPECT_TRUE(SweptCirclesTouch(c, d, 0.8f));
}

TEST(SweptPath, TurnedCentreFollowsTheArcAndLandsOnItsEnd) {
  const float r = 3;
  const float a0 = 50 * kDeg2Rad, a1 = 130 * kDeg2Rad;
  const Vec2 start{r * std::cos(a0), r * std::sin(a0)};
  const Vec2 end{r * std::cos(a1), r * std::sin(a1)};
  const SweptPath p = MakeSweptPath(start, end, a1 - a0);
  EXPECT_GT(p.segments, 1);
  EXPECT_NEAR(p.pivot.x, 0, 1e-4f);
  EXPECT_NEAR(p.pivot.y, 0, 1e-4f);
  const Vec2 mid = p.At(0.5f);
  EXPECT_NEAR(mid.x, 0, 1e-4f);
  EXPECT_NEAR(mid.y, r, 1e-4f);
  EXPECT_EQ(p.At(1), end);
  // The chord would pass 1.3 from a circle at (0, 3.6); the arc comes within 0.6.
  const SweptPath still = MakeSweptPath({0, 3.6f}, {0, 3.6f}, 0);
  EXPECT_TRUE(SweptCirclesTouch(p, still, 0.8f));
  EXPECT_FALSE(SweptCirclesTouch(MakeSweptPath(start, end, 0), still, 0.8f));
}

TEST(SweptPath, SmallTurnsAndPureSpinsStayStraight) {
  EXPECT_EQ(MakeSweptPath({3, 0}, {2.99f, 0.26f}, 5 * kDeg2Rad).segments, 1);
  // Spinning on the spot: the centre does not move whatever the turn.
  const SweptPath spin = MakeSweptPath({2, 2}, {2, 2}, 90 * kDeg2Rad);
  EXPECT_EQ(spin.At(0.5f), (Vec2{2, 2}));
  // A turn of nearly a full revolution is a small turn the other way round.
  const Vec2 s{3, 0};
  const Vec2 e{3 * std::cos(-10 * kDeg2Rad), 3 * std::sin(-10 * kDeg2Rad)};
  const SweptPath wrap = MakeSweptPath(s, e, 350 * kDeg2Rad);
  EXPECT_NEAR(wrap.At(0.5f).y, 3 * std::sin(-5 * kDeg2Rad), 1e-4f);
}

TEST(SweptPath, TurnsOfAnySizeAboutTheFrameSweepTheirWholeArc) {
  // A centre on a circle of radius 3 about (1, 1), turned by a whole revolution and more:
  // it ends where it started (or 40 degrees on) but passes every point of the circle.
  const Vec2 pivot{1, 1};
  const Vec2 start = pivot + Vec2{3, 0};
  const SweptPath full = MakeSweptPath(start, start, 360 * kDeg2Rad, pivot);
  EXPECT_GE(full.segments, 72);
  const Vec2 half = full.At(0.5f);
  EXPECT_NEAR(half.x, pivot.x - 3, 1e-4f);
  EXPECT_NEAR(half.y, pivot.y, 1e-4f);
  const SweptPath across = MakeSweptPath(pivot - Vec2{3, 0}, pivot - Vec2{3, 0}, 0);
  EXPECT_TRUE(SweptCirclesTouch(full, across, 0.1f));
  const Vec2 end = pivot + Vec2{3 * std::cos(40 * kDeg2Rad), 3 * std::sin(40 * kDeg2Rad)};
  const SweptPath more = MakeSweptPath(start, end, 400 * kDeg2Rad, pivot);
  EXPECT_NEAR(more.At(0.5f).x, pivot.x + 3 * std::cos(200 * kDeg2Rad), 1e-3f);
  EXPECT_NEAR(more.At(0.5f).y, pivot.y + 3 * std::sin(200 * kDeg2Rad), 1e-3f);
  EXPECT_EQ(more.At(1), end);
  // 200 degrees the long way passes the top of the circle; taken the short way it would not.
  const Vec2 at200 = pivot + Vec2{3 * std::cos(200 * kDeg2Rad), 3 * std::sin(200 * kDeg2Rad)};
  const SweptPath top = MakeSweptPath(pivot + Vec2{0, 3}, pivot + Vec2{0, 3}, 0);
  EXPECT_TRUE(SweptCirclesTouch(MakeSweptPath(start, at200, 200 * kDeg2Rad, pivot), top, 0.1f));
  EXPECT_FALSE(SweptCirclesTouch(MakeSweptPath(start, at200, -160 * kDeg2Rad, pivot), top, 0.1f));
}

TEST(SweptPath, FirstContactFraction) {
  EXPECT_NEAR(FirstContactFraction({-4, 0}, {4, 0}, 1), 3.f / 8.f, 1e-6f);
  EXPECT_EQ(FirstContactFraction({0.5f, 0}, {4, 0}, 1), 0.f);  // starts inside
  EXPECT_LT(FirstContactFraction({-4, 2}, {4, 2}, 1), 0.f);    // passes by
  EXPECT_LT(FirstContactFraction({-4, 0}, {-2, 0}, 1), 0.f);   // stops short
  EXPECT_LT(FirstContactFraction({2, 0}, {6, 0}, 1), 0.f);     // moves away
}

}  // namespace
}  // namespace qe
