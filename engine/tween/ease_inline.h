#pragma once
// The curves' formulas as inline code, so that the tween runner's step loop evaluates the
// curve of each running tween in place instead of through a call. EvaluateEase (ease.h)
// is the same code out of line; both give the same results bit for bit.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/wave_math.h"
#include "engine/tween/ease.h"

namespace qe::ease_detail {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kHalfPi = kPi * 0.5f;
inline constexpr float kTwoPi = kPi * 2.f;

inline float OutBounce(float t) {
  if (t < 1.f / 2.75f) return 7.5625f * t * t;
  if (t < 2.f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

inline float InBounce(float t) { return 1.f - OutBounce(1.f - t); }

/// Phase shift that makes an elastic wave of amplitude `a` pass through the end point.
inline float ElasticShift(float& a, float period) {
  if (a < 1.f) {
    a = 1.f;
    return period / 4.f;
  }
  return period / kTwoPi * std::asin(1.f / a);
}

inline float InElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f;
  const float s = ElasticShift(a, period);
  t -= 1.f;
  return -(a * wave::Exp2(10.f * t) * wave::Sin((t - s) * kTwoPi / period));
}

inline float OutElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f;
  const float s = ElasticShift(a, period);
  return a * wave::Exp2(-10.f * t) * wave::Sin((t - s) * kTwoPi / period) + 1.f;
}

inline float InOutElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f * 1.5f;
  const float s = ElasticShift(a, period);
  t = t * 2.f - 1.f;
  const float swing = a * wave::Sin((t - s) * kTwoPi / period);
  // Before the middle -0.5 * 2^(10 t) * swing, after it 0.5 * 2^(-10 t) * swing + 1: one
  // expression, so that a block of these has no branch.
  const float side = std::copysign(1.f, t);
  return 0.5f * side * wave::Exp2(-10.f * std::fabs(t)) * swing + 0.5f * (1.f + side);
}

/// The Flash curves (defined in ease.cpp; see ease.h for their shape).
float FlashCurve(Ease e, float t, float overshoot, float period);

/// The formula of a curve other than Flash and INTERNAL_Zero for t strictly inside (0, 1).
[[gnu::always_inline]] inline float EaseInside(Ease e, float t, float overshootOrAmplitude, float period) {
  const float s = overshootOrAmplitude;
  switch (e) {
    case Ease::Linear:
    case Ease::INTERNAL_Custom: return t;
    case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1.f; return t * t * t + 1.f;
    case Ease::InOutCubic:
      if (t < 0.5f) return 4.f * t * t * t;
      t = 2.f * t - 2.f;
      return 0.5f * t * t * t + 1.f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1.f; return 1.f - t * t * t * t;
    case Ease::InOutQuart:
      if (t < 0.5f) return 8.f * t * t * t * t;
      t = 2.f * t - 2.f;
      return 1.f - 0.5f * t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1.f; return t * t * t * t * t + 1.f;
    case Ease::InOutQuint:
      if (t < 0.5f) return 16.f * t * t * t * t * t;
      t = 2.f * t - 2.f;
      return 0.5f * t * t * t * t * t + 1.f;
    case Ease::InExpo: return std::exp2(10.f * (t - 1.f));
    case Ease::OutExpo: return 1.f - std::exp2(-10.f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::exp2(20.f * t - 10.f);
      return 1.f - 0.5f * std::exp2(-20.f * t + 10.f);
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: t -= 1.f; return std::sqrt(1.f - t * t);
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
      t = 2.f * t - 2.f;
      return 0.5f * (std::sqrt(1.f - t * t) + 1.f);
    case Ease::InElastic: return InElastic(t, overshootOrAmplitude, period);
    case Ease::OutElastic: return OutElastic(t, overshootOrAmplitude, period);
    case Ease::InOutElastic: return InOutElastic(t, overshootOrAmplitude, period);
    case Ease::InBack: return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: t -= 1.f; return t * t * ((s + 1.f) * t + s) + 1.f;
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      t *= 2.f;
      if (t < 1.f) return 0.5f * (t * t * ((s2 + 1.f) * t - s2));
      t -= 2.f;
      return 0.5f * (t * t * ((s2 + 1.f) * t + s2) + 2.f);
    }
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(t * 2.f) * 0.5f;
      return OutBounce(t * 2.f - 1.f) * 0.5f + 0.5f;
    case Ease::Unset:
    case Ease::OutQuad:
    default: return t * (2.f - t);
  }
}

[[gnu::always_inline]] inline float EaseAt(Ease e, float t, float overshootOrAmplitude, float period) {
  if (e == Ease::INTERNAL_Zero) return 1.f;
  t = t > 0.f ? std::min(t, 1.f) : 0.f;  // NaN counts as the start
  if (e >= Ease::Flash && e <= Ease::InOutFlash) return FlashCurve(e, t, overshootOrAmplitude, period);  // rare: kept out of line
  // Exact end points for every other curve, whatever rounding the formulas do.
  if (t == 0.f) return 0.f;
  if (t == 1.f) return 1.f;
  return EaseInside(e, t, overshootOrAmplitude, period);
}

}  // namespace qe::ease_detail
