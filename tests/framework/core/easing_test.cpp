/*
 * Compares the easing functions with independently computed values, for plain numbers and for
 * vectors, colours, rectangles and rotations. An ease type picks a curve, the curve turns a time
 * into a fraction, and the fraction moves the value from its start to its end. Several tests reach
 * a family's other directions by adding 1, 2 or 3 to its In type, so they depend on the
 * enumeration's numbering, which the last test pins down. Exact comparison is used where a result
 * must match to the bit, and a tolerance where float rounding is expected.
 */
#include "framework/core/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace LumoraEngine::Interpolations {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// No range check here, so tests can also build numbers that name no ease type.
EaseTypes Type(int i) { return static_cast<EaseTypes>(i); }

// Time comes before the range, unlike in Easing::Ease, so that the range can default to 0 to 1.
float EaseF(EaseTypes type, float time, float from = 0.f, float to = 1.f) {
  return Easing::Ease<float>(type, from, to, time);
}

TEST(Easing, EveryEquationStartsAndEndsExactly) {
  // Besides a falling and an empty range, this has ends such as 0.1 and 0.7 that floats hold only
  // approximately. There, start plus difference can miss the end by a rounding, which the exact
  // comparisons below would show.
  const std::pair<float, float> ranges[] = {{0.f, 1.f}, {-78.23806f, 79.07033f}, {0.1f, 0.7f}, {5.f, -3.f}, {2.f, 2.f}};
  // Two numbers past the last type are included, so unknown types must keep exact ends too.
  for (int i = 0; i < kEaseTypesCount + 2; ++i) {
    if (Type(i) == EaseTypes::Custom) continue;  // no curve: jumps to the end (tested below)
    for (auto [from, to] : ranges) {
      SCOPED_TRACE(std::string(EaseTypesName(Type(i))) + " " + std::to_string(from) + " -> " + std::to_string(to));
      EXPECT_EQ(EaseF(Type(i), 0.f, from, to), from);
      EXPECT_EQ(EaseF(Type(i), -0.25f, from, to), from);
      EXPECT_EQ(EaseF(Type(i), 1.f, from, to), to);
      EXPECT_EQ(EaseF(Type(i), 1.03f, from, to), to);  // last step of a cycle overshoots 1
    }
  }
}

TEST(Easing, InOutAndOutInPassTheExactMidpoint) {
  for (int i = 2; i < kEaseTypesCount; ++i) {
    // From 2 on, types come in fours: In, Out, InOut, OutIn. QuadIn is 2 and gives 0, QuadInOut is
    // 4 and gives 2; only remainders 2 and 3 have two halves meeting in the middle.
    const int variant = (i - 2) % 4;
    if (variant < 2) continue;
    SCOPED_TRACE(EaseTypesName(Type(i)));
    EXPECT_EQ(EaseF(Type(i), 0.5f), 0.5f);
    EXPECT_EQ(EaseF(Type(i), 0.5f, 10.f, 30.f), 20.f);
  }
}

// Expected values are known points of the textbook curves, or the textbook formula
// evaluated in double precision: never the code's own float arithmetic.
TEST(Easing, KnownValues) {
  struct Case {
    EaseTypes type;
    float time;
    double expected;
  };
  // Each direction follows from its In shape. QuadOut at 0.5 is 1 - 0.5^2 = 0.75, QuadInOut at
  // 0.25 is half of 0.5^2 = 0.125, and QuadOutIn there is half of 0.75 = 0.375. BounceOut at 0.5
  // is on the second arc, 0.015625 above its low point of 0.75, and BounceIn is 1 minus that.
  const Case cases[] = {
      {EaseTypes::Linear, 0.3f, 0.3},
      {EaseTypes::QuadIn, 0.5f, 0.25},
      {EaseTypes::QuadOut, 0.5f, 0.75},
      {EaseTypes::QuadInOut, 0.25f, 0.125},
      {EaseTypes::QuadOutIn, 0.25f, 0.375},
      {EaseTypes::CubicIn, 0.5f, 0.125},
      {EaseTypes::QuartOut, 0.5f, 0.9375},
      {EaseTypes::QuintIn, 0.5f, 0.03125},
      {EaseTypes::SineIn, 0.5f, 1 - std::numbers::sqrt2 / 2},  // 1 - cos(pi/4)
      {EaseTypes::SineOut, 0.5f, std::numbers::sqrt2 / 2},     // sin(pi/4)
      {EaseTypes::ExpoIn, 0.5f, 0.03125},                      // 2^-5
      {EaseTypes::ExpoIn, 1e-6f, std::exp2(10 * (1e-6 - 1))},  // jumps to about 2^-10 at once
      {EaseTypes::CircIn, 0.6f, 0.2},                          // 1 - sqrt(1 - 0.36)
      {EaseTypes::BackIn, 0.5f, -0.0876975},                   // 0.25 * (2.70158 * 0.5 - 1.70158)
      {EaseTypes::BounceOut, 0.5f, 0.765625},
      {EaseTypes::BounceIn, 0.5f, 0.234375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseTypesName(c.type)) + " at " + std::to_string(c.time));
    EXPECT_NEAR(EaseF(c.type, c.time), c.expected, 1e-6);
  }
}

// Every ease type is its family's base shape in its direction: In is the shape itself,
// Out its mirror, InOut and OutIn the two halves. Checked for each of the ten families,
// so a curve wired to the wrong family or direction shows. The shapes are the textbook
// formulas in double precision.
TEST(Easing, EveryTypeIsItsFamilysShapeInItsDirection) {
  constexpr double pi = std::numbers::pi;
  // Four parabolas that meet at height 1. Since 7.5625 is 2.75 squared, the first is (2.75y)^2 and
  // reaches 1 at y = 1/2.75. The later ones dip to 0.75, 0.9375 and 0.984375, and the last returns
  // to 1 at y = 1.
  auto bounceOut = [](double y) {
    constexpr double n = 7.5625, d = 2.75;
    if (y < 1 / d) return n * y * y;
    if (y < 2 / d) return n * (y - 1.5 / d) * (y - 1.5 / d) + 0.75;
    if (y < 2.5 / d) return n * (y - 2.25 / d) * (y - 2.25 / d) + 0.9375;
    return n * (y - 2.625 / d) * (y - 2.625 / d) + 0.984375;
  };
  // Only the In type is stored, as the other three directions are derived from it by number and by
  // formula.
  struct Family {
    EaseTypes in;
    std::function<double(double)> shape;
  };
  const Family families[] = {
      {EaseTypes::QuadIn, [](double x) { return x * x; }},
      {EaseTypes::CubicIn, [](double x) { return x * x * x; }},
      {EaseTypes::QuartIn, [](double x) { return x * x * x * x; }},
      {EaseTypes::QuintIn, [](double x) { return x * x * x * x * x; }},
      {EaseTypes::SineIn, [](double x) { return 1 - std::cos(x * pi / 2); }},
      {EaseTypes::ExpoIn, [](double x) { return std::exp2(10 * (x - 1)); }},
      {EaseTypes::CircIn, [](double x) { return 1 - std::sqrt(1 - x * x); }},
      // Period 0.3, amplitude 1, so the wave's shift is a quarter period.
      {EaseTypes::ElasticIn,
       [](double x) { return -(std::exp2(10 * (x - 1)) * std::sin((x - 1 - 0.3 / 4) * 2 * pi / 0.3)); }},
      {EaseTypes::BackIn, [](double x) { return x * x * ((1.70158 + 1) * x - 1.70158); }},
      {EaseTypes::BounceIn, [&](double x) { return 1 - bounceOut(1 - x); }},
  };
  for (const Family& f : families) {
    // Relies on each family being numbered In, Out, InOut, OutIn without gaps; reordering the
    // enumeration would compare the wrong curves.
    const EaseTypes in = f.in, out = Type(int(in) + 1), inOut = Type(int(in) + 2), outIn = Type(int(in) + 3);
    SCOPED_TRACE(EaseTypesName(in));
    // Times lie on both sides of the middle, so both halves of InOut and OutIn are sampled. The
    // ends are left out because the code fixes them exactly, while a raw shape may not: the
    // exponential gives 2^-10 at 0.
    for (float t : {0.05f, 0.2f, 0.35f, 0.45f, 0.6f, 0.8f, 0.97f}) {
      SCOPED_TRACE(t);
      const double x = t;
      EXPECT_NEAR(EaseF(in, t), f.shape(x), 1e-5);
      EXPECT_NEAR(EaseF(out, t), 1 - f.shape(1 - x), 1e-5);
      // Each half squeezes a full curve into half the time and half the height. For Quad at 0.2,
      // InOut is 0.5 * 0.4^2 = 0.08 and OutIn is 0.5 * (1 - 0.6^2) = 0.32.
      if (t < 0.5f) {
        EXPECT_NEAR(EaseF(inOut, t), 0.5 * f.shape(2 * x), 1e-5);
        EXPECT_NEAR(EaseF(outIn, t), 0.5 * (1 - f.shape(1 - 2 * x)), 1e-5);
      } else {
        // The second half starts from 0.5. For Quad at 0.8, InOut gives 0.5 + 0.5 * (1 - 0.4^2) =
        // 0.92 and OutIn gives 0.5 + 0.5 * 0.6^2 = 0.68.
        EXPECT_NEAR(EaseF(inOut, t), 0.5 + 0.5 * (1 - f.shape(2 - 2 * x)), 1e-5);
        EXPECT_NEAR(EaseF(outIn, t), 0.5 + 0.5 * f.shape(2 * x - 1), 1e-5);
      }
    }
  }
}

// The sine, exponential and elastic families compute cos, sin and 2^x in plain
// arithmetic: every direction of each must stay with the textbook formula, worked out in
// double precision, over the whole curve (both halves of InOut and OutIn included).
TEST(Easing, SineExpoAndElasticFollowTheirFormulaInDoublePrecision) {
  const double pi = std::numbers::pi;
  struct Family {
    EaseTypes in;
    std::function<double(double)> shape;
  };
  const Family families[] = {
      {EaseTypes::SineIn, [&](double x) { return 1 - std::cos(x * pi / 2); }},
      {EaseTypes::ExpoIn, [](double x) { return std::exp2(10 * (x - 1)); }},
      {EaseTypes::ElasticIn,
       [&](double x) { return -(std::exp2(10 * (x - 1)) * std::sin((x - 1 - 0.075) * 2 * pi / 0.3)); }},
  };
  for (const Family& f : families) {
    // Every composition starts and ends each of its parts exactly (2^-10 is no 0).
    auto in = [&](double x) { return x <= 0 ? 0 : x >= 1 ? 1 : f.shape(x); };
    // Mirrors the clamped shape, not the raw one, so Out also hits 0 and 1 exactly.
    auto out = [&](double x) { return 1 - in(1 - x); };
    // The two parts are `auto` because each lambda has its own type. Time 0.5 belongs to the
    // second part, which starts there at 0 and so gives exactly 0.5.
    auto halves = [](double x, auto first, auto second) {
      return x < 0.5 ? 0.5 * first(2 * x) : 0.5 + 0.5 * second(2 * x - 1);
    };
    // The order must match the enumeration, because the index d below is also added to the In
    // type.
    const std::function<double(double)> directions[] = {
        in, out, [&](double x) { return halves(x, in, out); }, [&](double x) { return halves(x, out, in); }};
    for (int d = 0; d < 4; ++d) {
      const EaseTypes type = Type(int(f.in) + d);
      double worst = 0;
      // Leaves out 0 and 1, which have their own exact test.
      for (int i = 1; i < 10000; ++i) {
        const float t = static_cast<float>(i) / 10000.f;
        // The reference is evaluated at the same rounded float t, so the rounding of i / 10000
        // does not count as an error of the curve.
        worst = std::max(worst, std::abs(double(EaseF(type, t)) - directions[d](t)));
      }
      // A few float roundings on a curve from 0 to 1 (the worst about 6e-7, on Elastic
      // Out); a wrong quarter turn, sign or power of two would be off by far more.
      EXPECT_LT(worst, 2e-6) << EaseTypesName(type);
    }
  }
}

TEST(Easing, ElasticAndBackLeaveTheIntervalBeforeSettling) {
  for (EaseTypes type : {EaseTypes::ElasticIn, EaseTypes::ElasticOut, EaseTypes::BackIn, EaseTypes::BackOut}) {
    SCOPED_TRACE(EaseTypesName(type));
    // Starting from the ends of the interval, these move only when the curve leaves it.
    float lo = 0.f, hi = 1.f;
    for (int i = 1; i < 200; ++i) {
      const float v = EaseF(type, static_cast<float>(i) / 200.f);
      // Must stop the test at once: std::min and std::max would keep the old bound on a NaN,
      // hiding it from the final check.
      ASSERT_TRUE(std::isfinite(v));
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Leaving on one side is enough: BackIn falls below 0 (about -0.088 at 0.5), and BackOut, its
    // mirror, rises above 1.
    EXPECT_TRUE(lo < -0.05f || hi > 1.05f) << lo << " " << hi;
  }
}

TEST(Easing, TypesOutsideTheEnumerationEaseLinearly) {
  // Covers the first numbers past the end, one far away and a negative one. Linear easing gives
  // 0.25 * 8 = 2.
  for (int i : {42, 43, 1000, -1}) {
    EXPECT_EQ(EaseF(Type(i), 0.25f, 0.f, 8.f), 2.f) << i;
  }
}

TEST(Easing, IntegersTruncateTowardZero) {
  EXPECT_EQ(Easing::Ease<std::int32_t>(EaseTypes::Linear, 0, 10, 0.55f), 5);
  // -5.5 must become -5; rounding down would give -6.
  EXPECT_EQ(Easing::Ease<std::int32_t>(EaseTypes::Linear, 0, -10, 0.55f), -5);
  EXPECT_EQ(Easing::Ease<std::int32_t>(EaseTypes::QuadIn, 0, 10, 0.5f), 2);
  // Custom without a curve jumps to the end even at time 0, as it does for floats.
  EXPECT_EQ(Easing::Ease<std::int32_t>(EaseTypes::Custom, 3, 7, 0.f), 7);
  // Values that do not fit back into 32 bits saturate instead of overflowing.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // A float cannot hold kMax and rounds it up to 2^31, so a plain conversion back would not fit.
  EXPECT_EQ(Easing::Ease<std::int32_t>(EaseTypes::Linear, 0, kMax, 1.f), kMax);
  // BackOut is about 1.088 here, which takes the result past the largest integer.
  EXPECT_EQ(Easing::Ease<std::int32_t>(EaseTypes::BackOut, 0, kMax, 0.5f), kMax);
  // BackIn is negative at 0.3 and pushes below kMin. The distance from kMin to 0 is 2^31, which
  // itself does not fit in 32 bits.
  EXPECT_EQ(Easing::Ease<std::int32_t>(EaseTypes::BackIn, kMin, 0, 0.3f), kMin);
}

TEST(Easing, CustomFollowsTheCurve) {
  const MotionCurve square = [](float t) { return t * t; };
  // The curve turns 0.5 into 0.25, so the result is 2 + 0.25 * 4 = 3.
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, 2.f, 6.f, 0.5f, square), 3.f);
  // Curve values are clamped to [0, 1]; a NaN counts as the start.
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, 2.f, 6.f, 0.5f, MotionCurve([](float) { return 3.f; })), 6.f);
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, 2.f, 6.f, 0.5f, MotionCurve([](float) { return -3.f; })), 2.f);
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, 2.f, 6.f, 0.5f, MotionCurve([](float) { return kNaN; })), 2.f);
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vector3{0, 0, 0}, Vector3{4, 8, -4}, 0.5f, square), (Vector3{1, 2, -1}));
  // All four numbers of a Rect are eased separately: 0 to 4 gives 1, 0 to 8 gives 2, 4 to 8 gives
  // 5 and 4 to 0 gives 3.
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Rect{0, 0, 4, 4}, Rect{4, 8, 8, 0}, 0.5f, square), (Rect{1, 2, 5, 3}));
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.5f, square),
            (Color{0.25f, 0.25f, 0.25f, 0.25f}));
  // A curve is ignored by every other type.
  EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, 0.f, 1.f, 0.5f, MotionCurve([](float) { return 0.9f; })), 0.25f);
}

TEST(Easing, CustomWithoutCurve) {
  // A float jumps straight to the end value, at any time.
  EXPECT_EQ(EaseF(EaseTypes::Custom, 0.f, 1.f, 9.f), 9.f);
  // Linear easing would give 4.2 here, so 9 shows the jump.
  EXPECT_EQ(EaseF(EaseTypes::Custom, 0.4f, 1.f, 9.f), 9.f);
  // Everything else eases linearly.
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vector2{0, 0}, Vector2{4, -8}, 0.25f), (Vector2{1, -2}));
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vector3{0, 0, 0}, Vector3{4, -8, 2}, 0.25f), (Vector3{1, -2, 0.5f}));
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vector4{}, Vector4{4, 4, 4, 4}, 0.25f), (Vector4{1, 1, 1, 1}));
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Color{}, Color{1, 0.5f, 0, 1}, 0.5f), (Color{0.5f, 0.25f, 0, 0.5f}));
  EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Rect{0, 0, 2, 2}, Rect{2, 2, 4, 4}, 0.5f), (Rect{1, 1, 3, 3}));
  // Halfway between 0 and 90 degrees is 45; the tolerance covers the trip through sines and
  // cosines.
  const Quaternion q = Easing::Ease(EaseTypes::Custom, Quaternion::Euler({0, 0, 0}), Quaternion::Euler({0, 0, 90}), 0.5f);
  EXPECT_NEAR(q.EulerAngles().z, 45.f, 1e-3f);
}

TEST(Easing, CompositeValuesEasePerComponent) {
  // QuadIn at 0.5 is 0.25, so the components move a quarter of the way: 0 to 4 gives 1, 2 stays, 4
  // to 0 gives 3 and 6 to 10 gives 7.
  const Vector4 v = Easing::Ease(EaseTypes::QuadIn, Vector4{0, 2, 4, 6}, Vector4{4, 2, 0, 10}, 0.5f);
  EXPECT_EQ(v, (Vector4{1, 2, 3, 7}));
  const Color c = Easing::Ease(EaseTypes::QuadOut, Color{0, 0, 1, 1}, Color{1, 1, 0, 1}, 0.5f);
  EXPECT_EQ(c, (Color{0.75f, 0.75f, 0.25f, 1}));
  const Rect r = Easing::Ease(EaseTypes::Linear, Rect{0, 0, 10, 20}, Rect{10, -10, 20, 0}, 0.5f);
  EXPECT_EQ(r, (Rect{5, -5, 15, 10}));
  // Offsets are whole numbers, and the final value is truncated, not the step: 10 to 0 at 0.55 is
  // 4.5, hence 4, where 10 minus a truncated step of 5 would give 5.
  const RectOffset o = Easing::Ease(EaseTypes::Linear, RectOffset{0, 0, 10, -10}, RectOffset{10, -10, 0, 0}, 0.55f);
  EXPECT_EQ(o, (RectOffset{5, -5, 4, -4}));

  const DoubleColor from{{0, 0, 0, 1}, {1, 1, 1, 1}};
  const DoubleColor to{{1, 0, 0, 1}, {0, 0, 1, 0}};
  // QuadInOut is exactly 0.5 at its midpoint, so both colours are plain averages and can be
  // compared exactly.
  const DoubleColor mid = Easing::Ease(EaseTypes::QuadInOut, from, to, 0.5f);
  EXPECT_EQ(mid.First(), (Color{0.5f, 0, 0, 1}));
  EXPECT_EQ(mid.Second(), (Color{0.5f, 0.5f, 1, 0.5f}));
  EXPECT_EQ(Easing::Ease(EaseTypes::BounceOut, from, to, 1.f), to);
}

TEST(Easing, QuaternionFastModeIsComponentWiseAndUnnormalised) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b{1, 0, 0, 0};
  // Each component is averaged and the length is left at about 0.707. A normalised result would
  // have about 0.707 in both x and w, so callers of Fast must not expect a unit quaternion.
  const Quaternion q = Easing::Ease(EaseTypes::Linear, a, b, 0.5f, {}, RotationModes::Fast);
  EXPECT_EQ(q, (Quaternion{0.5f, 0, 0, 0.5f}));
}

TEST(Easing, QuaternionAround360TakesTheLongWay) {
  const Quaternion from = Quaternion::Euler({0, 0, 350});
  const Quaternion to = Quaternion::Euler({0, 0, 10});
  // The angles are eased as plain numbers, 350 down to 10, and not across the 20 degree gap
  // through 0. Halfway is 350 - 170 = 180. No mode is passed, so this also pins the default.
  const Vector3 mid = Easing::Ease(EaseTypes::Linear, from, to, 0.5f).EulerAngles();
  EXPECT_NEAR(mid.z, 180.f, 1e-3f);
  EXPECT_NEAR(mid.x, 0.f, 1e-3f);
  const Vector3 quarter = Easing::Ease(EaseTypes::Linear, from, to, 0.25f, {}, RotationModes::Around360).EulerAngles();
  // A quarter of the 340 degree fall is 85, and 350 - 85 = 265.
  EXPECT_NEAR(quarter.z, 265.f, 1e-3f);
  const Vector3 end = Easing::Ease(EaseTypes::ElasticOut, from, to, 1.f).EulerAngles();
  EXPECT_NEAR(end.z, 10.f, 1e-3f);
}

TEST(Easing, OtherValueTypesGiveTheirDefault) {
  // The double is not eased to 2: a type without its own easing gives its default value, whatever
  // the ends are.
  EXPECT_EQ(Easing::Ease(EaseTypes::Linear, 1.0, 3.0, 0.5f), 0.0);
  EXPECT_EQ(Easing::Ease(EaseTypes::Linear, std::string("a"), std::string("b"), 0.5f), "");
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
  // The x angles stay within 90 degrees of level (300 is the same as -60). Beyond that, the same
  // rotation can be written with other angles and the comparison would fail.
  const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 300}, {10, 20, 30}, {80, 200, 350}, {300, 5, 170}};
  for (const Vector3& e : cases) {
    const Vector3 back = Quaternion::Euler(e).EulerAngles();
    SCOPED_TRACE(std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.z));
    EXPECT_NEAR(back.x, e.x, 1e-3f);
    EXPECT_NEAR(back.y, e.y, 1e-3f);
    EXPECT_NEAR(back.z, e.z, 1e-3f);
  }
  // Straight up: the turn about z folds into y.
  const Vector3 up = Quaternion::Euler({90, 30, 20}).EulerAngles();
  EXPECT_NEAR(up.x, 90.f, 1e-2f);
  // At x = 90 both turns share one axis, so only their difference survives: 30 - 20 = 10 in y,
  // with z left at 0.
  EXPECT_NEAR(up.y, 10.f, 1e-2f);
  EXPECT_NEAR(up.z, 0.f, 1e-2f);
  // Negative and large angles come back in [0, 360); a blank quaternion gives zeros.
  EXPECT_NEAR(Quaternion::Euler({0, -90, 0}).EulerAngles().y, 270.f, 1e-3f);
  EXPECT_EQ(Quaternion{}.EulerAngles(), (Vector3{0, 0, 0}));
}

TEST(DoubleColor, IndexedRead) {
  const DoubleColor d{{1, 0, 0, 1}, {0, 1, 0, 1}};
  EXPECT_EQ(d[0], d.First());
  EXPECT_EQ(d[1], d.Second());
  // Only 0 and 1 are valid indices; anything else throws instead of reading out of range.
  EXPECT_THROW((void)d[2], std::out_of_range);
  EXPECT_THROW((void)d[-1], std::out_of_range);
  DoubleColor e;
  // Setting the second colour must leave the first at its default.
  e.Second(Color{0, 0, 1, 1});
  EXPECT_EQ(e[1], (Color{0, 0, 1, 1}));
  EXPECT_EQ(e[0], Color{});
}

TEST(EaseTypes, NumberingAndNames) {
  EXPECT_EQ(static_cast<int>(EaseTypes::QuadIn), 2);
  // Families of four start at 2, so the fifth, Sine, begins at 2 + 4 * 4 = 18 and the eighth,
  // Elastic, at 2 + 7 * 4 = 30. The last one ends at 41.
  EXPECT_EQ(static_cast<int>(EaseTypes::SineIn), 18);
  EXPECT_EQ(static_cast<int>(EaseTypes::ElasticIn), 30);
  EXPECT_EQ(static_cast<int>(EaseTypes::BounceOutIn), 41);
  EXPECT_STREQ(EaseTypesName(EaseTypes::CircOutIn), "CircOutIn");
  EXPECT_STREQ(EaseTypesName(Type(42)), "Unknown");
  // Going from type to name and back catches a missing, misspelt or repeated name.
  for (int i = 0; i < kEaseTypesCount; ++i) EXPECT_EQ(EaseTypesFromName(EaseTypesName(Type(i))), Type(i));
  // Names match by exact case, and an unknown name gives an empty result instead of a fallback
  // type.
  EXPECT_EQ(EaseTypesFromName("quadin"), std::nullopt);
}

}  // namespace
}  // namespace LumoraEngine::Interpolations
