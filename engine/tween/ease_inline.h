#pragma once
// The curves' formulas as inline code, so that the tween runner's step loop evaluates the
// curve of each running tween in place instead of through a call. EvaluateEase (ease.h)
// is the same code out of line; both give the same results bit for bit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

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

/// 2^x and sin(x) for the elastic curves, in plain arithmetic (no library call), so that
/// the step computes a block of elastic tweens in one loop the compiler can vectorise.
/// Relative error within about 2e-7 of the library's float functions, far below what a
/// tween shows; both the step and EvaluateEase use these, so they agree bit for bit.
inline float RoundToWhole(float x) {
  // Adding and taking away 1.5 * 2^23 rounds to the nearest whole number (|x| < 2^22),
  // in two additions that vectorise on every target.
  constexpr float kMagic = 12582912.f;
  return (x + kMagic) - kMagic;
}

/// 2^x for x in [-126, 126].
inline float WaveExp2(float x) {
  const float n = RoundToWhole(x);
  const float f = x - n;  // in [-0.5, 0.5]
  // 2^f: Taylor series of e^(f ln 2) to the 7th power (error below 1e-9 on [-0.5, 0.5]).
  constexpr float c1 = 0.693147180559945f, c2 = 0.240226506959101f, c3 = 0.0555041086648216f,
                  c4 = 0.00961812910762848f, c5 = 0.00133335581464284f, c6 = 0.000154035303933816f,
                  c7 = 0.0000152527338040598f;
  const float p = 1.f + f * (c1 + f * (c2 + f * (c3 + f * (c4 + f * (c5 + f * (c6 + f * c7))))));
  // 2^n from its exponent bits.
  const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(n) + 127) << 23;
  float scale;  // std::bit_cast, which the browser build's library lacks
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

/// sin(x) for |x| below about 2^20, without branches: x is brought to [-pi/4, pi/4] by
/// quarter turns, and the quarter picks sine or cosine of the rest and the sign.
inline float WaveSin(float x) {
  constexpr float kTwoOverPi = 0.636619772367581f;
  // pi/2 in three parts, so the rest stays exact for the turn counts a tween reaches.
  constexpr float kHalfPi1 = 1.5703125f, kHalfPi2 = 0.000483751296997070312f, kHalfPi3 = 7.54979012640433e-8f;
  const float quarters = RoundToWhole(x * kTwoOverPi);
  const float r = ((x - quarters * kHalfPi1) - quarters * kHalfPi2) - quarters * kHalfPi3;
  const float r2 = r * r;
  // Taylor series to the 9th and 8th powers (error below 1e-9 on [-pi/4, pi/4]).
  const float sine = r + r * r2 * (-1.f / 6.f + r2 * (1.f / 120.f + r2 * (-1.f / 5040.f + r2 * (1.f / 362880.f))));
  const float cosine =
      1.f + r2 * (-0.5f + r2 * (1.f / 24.f + r2 * (-1.f / 720.f + r2 * (1.f / 40320.f + r2 * (-1.f / 3628800.f)))));
  const auto q = static_cast<std::uint32_t>(static_cast<std::int32_t>(quarters));
  const float odd = static_cast<float>(q & 1u);           // 1: the cosine of the rest
  const float sign = 1.f - 2.f * static_cast<float>((q >> 1) & 1u);  // quarters 2 and 3 are negative
  return sign * (sine + odd * (cosine - sine));
}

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
  return -(a * WaveExp2(10.f * t) * WaveSin((t - s) * kTwoPi / period));
}

inline float OutElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f;
  const float s = ElasticShift(a, period);
  return a * WaveExp2(-10.f * t) * WaveSin((t - s) * kTwoPi / period) + 1.f;
}

inline float InOutElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f * 1.5f;
  const float s = ElasticShift(a, period);
  t = t * 2.f - 1.f;
  const float wave = a * WaveSin((t - s) * kTwoPi / period);
  // Before the middle -0.5 * 2^(10 t) * wave, after it 0.5 * 2^(-10 t) * wave + 1: one
  // expression, so that a block of these has no branch.
  const float side = std::copysign(1.f, t);
  return 0.5f * side * WaveExp2(-10.f * std::fabs(t)) * wave + 0.5f * (1.f + side);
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
