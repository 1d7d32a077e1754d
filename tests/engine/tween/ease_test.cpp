#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/tween/loop_type.h"

namespace qe {
namespace {

bool IsFlash(Ease e) { return e >= Ease::Flash && e <= Ease::InOutFlash; }

TEST(Ease, EveryRegularCurveRunsFromZeroToOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    if (IsFlash(e) || e == Ease::INTERNAL_Zero) continue;
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EvaluateEase(e, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(e, 1.f), 1.f);
    // Outside [0, 1] the runner's time is clamped.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(e, 3.f), 1.f);
  }
}

TEST(Ease, MidpointValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::Unset, 0.5f, 0.75f},  // default is Out-Quad
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710677f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 0.13397461f},   {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::INTERNAL_Custom, 0.4f, 0.4f}, {Ease::INTERNAL_Zero, 0.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-6f);
  }
}

TEST(Ease, InOutCurvesPassTheMiddleAtHalfTime) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce}) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Ease, OvershootingCurvesLeaveTheInterval) {
  auto min_max = [](Ease e, float amplitude, float period) {
    float lo = 0.f, hi = 0.f;
    for (int i = 0; i <= 1000; ++i) {
      const float v = EvaluateEase(e, static_cast<float>(i) / 1000.f, amplitude, period);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_LT(min_max(Ease::InBack, kDefaultOvershoot, 0.f).first, -0.09f);
  EXPECT_GT(min_max(Ease::OutBack, kDefaultOvershoot, 0.f).second, 1.09f);
  EXPECT_LT(min_max(Ease::InElastic, 1.f, 0.f).first, -0.2f);
  EXPECT_GT(min_max(Ease::OutElastic, 1.f, 0.f).second, 1.2f);
  // A larger amplitude swings further; a longer period swings less often.
  EXPECT_GT(min_max(Ease::OutElastic, 2.f, 0.f).second, min_max(Ease::OutElastic, 1.f, 0.f).second);
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, 1.f, 0.3f), EvaluateEase(Ease::OutElastic, 0.3f, 1.f, 0.6f));
  // Zero overshoot makes Back a plain cubic.
  EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);
}

// The elastic curves compute 2^x and sin(x) in plain arithmetic: they must stay with the
// textbook formula (in double precision) over the whole curve, for short and long
// periods (many turns of the wave) and amplitudes below and above 1.
TEST(Ease, ElasticCurvesFollowTheirFormula) {
  auto reference = [](Ease e, double t, double a, double p) {
    const double twoPi = 2.0 * std::numbers::pi;
    if (!(p > 0)) p = e == Ease::InOutElastic ? 0.45 : 0.3;
    double s;
    if (a < 1) {
      a = 1;
      s = p / 4;
    } else {
      s = p / twoPi * std::asin(1 / a);
    }
    if (e == Ease::InElastic) return -(a * std::exp2(10 * (t - 1)) * std::sin((t - 1 - s) * twoPi / p));
    if (e == Ease::OutElastic) return a * std::exp2(-10 * t) * std::sin((t - s) * twoPi / p) + 1;
    t = t * 2 - 1;
    const double wave = a * std::sin((t - s) * twoPi / p);
    return t < 0 ? -0.5 * std::exp2(10 * t) * wave : 0.5 * std::exp2(-10 * t) * wave + 1;
  };
  struct Shape {
    float amplitude, period;
  };
  for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic})
    for (Shape shape : {Shape{kDefaultOvershoot, 0.f}, Shape{0.5f, 0.f}, Shape{1.f, 0.3f}, Shape{3.f, 0.02f},
                        Shape{1.f, 2.f}}) {
      double worst = 0;
      for (int i = 1; i < 4000; ++i) {
        const float t = static_cast<float>(i) / 4000.f;
        const double want = reference(e, t, shape.amplitude, shape.period);
        worst = std::max(worst, std::abs(EvaluateEase(e, t, shape.amplitude, shape.period) - want));
      }
      // A few float roundings of values up to the amplitude; a wrong turn count or a
      // wrong sign on a quarter of the wave would be off by far more.
      EXPECT_LT(worst, 2e-6 * std::max(1.f, shape.amplitude)) << static_cast<int>(e) << " a=" << shape.amplitude
                                                             << " p=" << shape.period;
    }
}

TEST(Ease, FlashCountDecidesWhereTheCurveEnds) {
  for (Ease e : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EvaluateEase(e, 0.f, 3.f), 0.f);
    EXPECT_EQ(EvaluateEase(e, 1.f, 1.f), 1.f);  // odd: ends at the end value
    EXPECT_EQ(EvaluateEase(e, 1.f, 3.f), 1.f);
    EXPECT_EQ(EvaluateEase(e, 1.f, 2.f), 0.f);  // even: back at the start
    EXPECT_EQ(EvaluateEase(e, 1.f, 4.f), 0.f);
    // Peaks of a 4-flash curve at 1/4 and 3/4, troughs at 1/2.
    EXPECT_NEAR(EvaluateEase(e, 0.25f, 4.f), 1.f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(e, 0.5f, 4.f), 0.f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(e, 0.75f, 4.f), 1.f, 1e-6f);
    // The default overshoot 1.70158 rounds to two flashes: up, then back to the start.
    EXPECT_NEAR(EvaluateEase(e, 0.5f), 1.f, 1e-6f);
    EXPECT_EQ(EvaluateEase(e, 1.f), 0.f);
  }
  // The ease of each flash: linear, in (slow start), out (fast start).
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.125f, 2.f), 0.25f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::InFlash, 0.125f, 2.f), 0.0625f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 0.125f, 2.f), 0.4375f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::InOutFlash, 0.125f, 2.f), 0.125f, 1e-6f);
  // Nonsense counts still give a curve: at least one flash.
  EXPECT_EQ(EvaluateEase(Ease::Flash, 1.f, -5.f), 1.f);
  EXPECT_EQ(EvaluateEase(Ease::Flash, 0.5f, std::nanf("")), 0.5f);
}

TEST(Ease, FlashPeriodFadesTheSwings) {
  // Period 1: swings fade out, the late peak is lower than the early one.
  const float early = EvaluateEase(Ease::Flash, 0.25f, 4.f, 1.f);
  const float late = EvaluateEase(Ease::Flash, 0.75f, 4.f, 1.f);
  EXPECT_NEAR(early, 0.75f, 1e-6f);
  EXPECT_NEAR(late, 0.25f, 1e-6f);
  // Period -1: swings start faint and grow.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.25f, 4.f, -1.f), 0.25f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.75f, 4.f, -1.f), 0.75f, 1e-6f);
  // End points stay where the flash count puts them.
  for (float p : {-1.f, -0.5f, 0.5f, 1.f}) {
    EXPECT_EQ(EvaluateEase(Ease::Flash, 0.f, 3.f, p), 0.f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.f, 3.f, p), 1.f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.f, 2.f, p), 0.f, 1e-6f);
  }
}

TEST(Ease, NamesRoundTrip) {
  EXPECT_STREQ(EaseName(Ease::Unset), "Unset");
  EXPECT_STREQ(EaseName(Ease::InCirc), "InCirc");
  EXPECT_STREQ(EaseName(Ease::InOutBounce), "InOutBounce");
  EXPECT_STREQ(EaseName(Ease::InOutFlash), "InOutFlash");
  EXPECT_STREQ(EaseName(Ease::INTERNAL_Custom), "INTERNAL_Custom");
  EXPECT_EQ(static_cast<int>(Ease::InCirc), 20);
  EXPECT_EQ(static_cast<int>(Ease::InBack), 26);
  EXPECT_EQ(static_cast<int>(Ease::INTERNAL_Custom), kEaseCount - 1);
  for (int i = 0; i < kEaseCount; ++i) {
    EXPECT_EQ(EaseFromName(EaseName(static_cast<Ease>(i))), static_cast<Ease>(i));
  }
  EXPECT_STREQ(EaseName(static_cast<Ease>(38)), "Unknown");
  EXPECT_STREQ(EaseName(static_cast<Ease>(-1)), "Unknown");
  EXPECT_EQ(EaseFromName("inquad"), std::nullopt);
  // An out-of-range value eases like the default curve.
  EXPECT_EQ(EvaluateEase(static_cast<Ease>(99), 0.5f), 0.75f);
}

TEST(LoopType, NamesAndValues) {
  EXPECT_STREQ(LoopTypeName(LoopType::Restart), "Restart");
  EXPECT_STREQ(LoopTypeName(LoopType::Yoyo), "Yoyo");
  EXPECT_STREQ(LoopTypeName(LoopType::Incremental), "Incremental");
  EXPECT_EQ(static_cast<int>(LoopType::Incremental), 2);
  EXPECT_EQ(LoopTypeFromName("Yoyo"), LoopType::Yoyo);
  EXPECT_EQ(LoopTypeFromName("yoyo"), std::nullopt);
  EXPECT_STREQ(LoopTypeName(static_cast<LoopType>(7)), "Unknown");
}

}  // namespace
}  // namespace qe
