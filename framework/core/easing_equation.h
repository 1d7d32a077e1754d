#pragma once
// The scalar easing equation as inline code, so that the run loop of a float
// interpolation evaluates its curve in place instead of through two calls and a
// function pointer. Easing::Equation is this same code, so both give the same bits. The
// sine, exponential and elastic shapes use the engine's branch-free 2^x, sin and cos
// (engine/core/wave_math.h) rather than the library's calls, so they stay in the loop.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/wave_math.h"
#include "framework/core/ease_types.h"

namespace LumoraEngine::Interpolations::easing_equation {

/// `pick ? a : b` through the bits, never a branch: where a running animation stands is
/// no pattern a branch predictor learns, and a wrong guess costs more than both sides.
[[gnu::always_inline]] inline float Select(bool pick, float a, float b) {
  std::uint32_t ua, ub;
  std::memcpy(&ua, &a, sizeof ua);
  std::memcpy(&ub, &b, sizeof ub);
  const std::uint32_t mask = 0u - static_cast<std::uint32_t>(pick);
  const std::uint32_t bits = (ua & mask) | (ub & ~mask);
  float r;
  std::memcpy(&r, &bits, sizeof r);
  return r;
}

// ---- Base shapes f(time, duration), rising from 0 to 1 over the duration

[[gnu::always_inline]] inline float Linear(float time, float duration) { return time / duration; }

[[gnu::always_inline]] inline float Quad(float time, float duration) {
  const float x = time / duration;
  return x * x;
}

[[gnu::always_inline]] inline float Cubic(float time, float duration) {
  const float x = time / duration;
  // The grouping is part of the result: float multiplication is not associative, so regrouping the
  // factors here or in Quart and Quint could change the last bits.
  return x * (x * x);
}

[[gnu::always_inline]] inline float Quart(float time, float duration) {
  const float x = time / duration;
  return x * (x * (x * x));
}

[[gnu::always_inline]] inline float Quint(float time, float duration) {
  const float x = time / duration;
  return x * (x * (x * (x * x)));
}

[[gnu::always_inline]] inline float Sine(float time, float duration) {
  const float x = time / duration;
  return 1.f - qe::wave::Cos(x * 1.5707964f);
}

[[gnu::always_inline]] inline float Expo(float time, float duration) {
  const float x = time / duration;
  return qe::wave::Exp2(10.f * (x - 1.f));
}

[[gnu::always_inline]] inline float Circ(float time, float duration) {
  const float x = time / duration;
  // A quarter circle: x = 0.6 gives 1 - 0.8 = 0.2. An x above 1 would put a negative number under
  // the root and give NaN, which the wrappers' guards prevent.
  return -(std::sqrt(1.f - x * x) - 1.f);
}

[[gnu::always_inline]] inline float Elastic(float time, float duration) {
  const float u = time / duration - 1.f;
  const float p = duration * 0.3f;
  const float s = p * 0.25f;
  return -(qe::wave::Exp2(10.f * u) * qe::wave::Sin((u * duration - s) * 6.2831855f / p));
}

[[gnu::always_inline]] inline float Back(float time, float duration) {
  const float x = time / duration;
  // The two coefficients differ by 1, which makes the shape end at 1. It dips below 0 first: x =
  // 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
  return x * x * (2.70158f * x - 1.70158f);
}

[[gnu::always_inline]] inline float Bounce(float time, float duration) {
  // Four arcs, all worked out and the one under y picked (see Select).
  const float y = (duration - time) / duration;
  const float y1 = y - 0.54545456f, y2 = y - 0.8181818f, y3 = y - 0.95454544f;
  const float r0 = 7.5625f * y * y;
  const float r1 = 7.5625f * y1 * y1 + 0.75f;
  const float r2 = 7.5625f * y2 * y2 + 0.9375f;
  const float r3 = 7.5625f * y3 * y3 + 0.984375f;
  const float r = Select(y < 0.36363637f, r0, Select(y < 0.72727275f, r1, Select(y < 0.90909094f, r2, r3)));
  return 1.f - r;
}

using Shape = float (*)(float time, float duration);

// ---- Compositions of a shape into the four directions

template <Shape F>
[[gnu::always_inline]] inline float In(float time, float begin, float change, float duration) {
  // Testing the end first means a zero duration yields the end value and is never divided by.
  if (time >= duration) return begin + change;
  if (time <= 0.f) return begin;
  return begin + F(time, duration) * change;
}

template <Shape F>
[[gnu::always_inline]] inline float Out(float time, float begin, float change, float duration) {
  if (time >= duration) return begin + change;
  if (time <= 0.f) return begin;
  // The shape is read backwards from the end: Quad from 0 to 10 at 0.25 of the time gives 10 -
  // 0.75 * 0.75 * 10 = 4.375.
  return (begin + change) - F(duration - time, duration) * change;
}

/// Half the change over each half of the time: In then Out, or Out then In.
template <Shape F, bool InFirst>
[[gnu::always_inline]] inline float Halves(float time, float begin, float change, float duration) {
  if (time >= duration) return begin + change;
  if (time <= 0.f) return begin;
  // Time is doubled so that each half spans a full duration with half the change. Quad InOut from
  // 0 to 10 gives 1.25 at time 0.25 and 8.75 at 0.75; OutIn gives 3.75 and 6.25. The exact
  // midpoint enters the second half at time 0, whose guard returns begin + half.
  const float half = change * 0.5f;
  if (time < duration * 0.5f) {
    if constexpr (InFirst) return In<F>(time * 2.f, begin, half, duration);
    return Out<F>(time * 2.f, begin, half, duration);
  }
  if constexpr (InFirst) return Out<F>(time * 2.f - duration, begin + half, half, duration);
  return In<F>(time * 2.f - duration, begin + half, half, duration);
}

template <Shape F>
[[gnu::always_inline]] inline float InOut(float time, float begin, float change, float duration) {
  return Halves<F, true>(time, begin, change, duration);
}

template <Shape F>
[[gnu::always_inline]] inline float OutIn(float time, float begin, float change, float duration) {
  return Halves<F, false>(time, begin, change, duration);
}

/// The eased value from `from` (time <= 0) to `to` (time >= 1) on every curve but
/// Custom, which eases linearly here like any type outside the enumeration.
[[gnu::always_inline]] inline float Equation(EaseTypes type, float from, float to, float time) {
  // from + (to - from) is not always `to` in floats; the end of an animation must be.
  if (time >= 1.f) return to;
  const float c = to - from;
  const float t = time;
  // Time is already normalised, so each duration is 1. An enumerator added without a case here
  // would ease linearly with no error.
  switch (type) {
    case EaseTypes::QuadIn: return In<Quad>(t, from, c, 1.f);
    case EaseTypes::QuadOut: return Out<Quad>(t, from, c, 1.f);
    case EaseTypes::QuadInOut: return InOut<Quad>(t, from, c, 1.f);
    case EaseTypes::QuadOutIn: return OutIn<Quad>(t, from, c, 1.f);
    case EaseTypes::CubicIn: return In<Cubic>(t, from, c, 1.f);
    case EaseTypes::CubicOut: return Out<Cubic>(t, from, c, 1.f);
    case EaseTypes::CubicInOut: return InOut<Cubic>(t, from, c, 1.f);
    case EaseTypes::CubicOutIn: return OutIn<Cubic>(t, from, c, 1.f);
    case EaseTypes::QuartIn: return In<Quart>(t, from, c, 1.f);
    case EaseTypes::QuartOut: return Out<Quart>(t, from, c, 1.f);
    case EaseTypes::QuartInOut: return InOut<Quart>(t, from, c, 1.f);
    case EaseTypes::QuartOutIn: return OutIn<Quart>(t, from, c, 1.f);
    case EaseTypes::QuintIn: return In<Quint>(t, from, c, 1.f);
    case EaseTypes::QuintOut: return Out<Quint>(t, from, c, 1.f);
    case EaseTypes::QuintInOut: return InOut<Quint>(t, from, c, 1.f);
    case EaseTypes::QuintOutIn: return OutIn<Quint>(t, from, c, 1.f);
    case EaseTypes::SineIn: return In<Sine>(t, from, c, 1.f);
    case EaseTypes::SineOut: return Out<Sine>(t, from, c, 1.f);
    case EaseTypes::SineInOut: return InOut<Sine>(t, from, c, 1.f);
    case EaseTypes::SineOutIn: return OutIn<Sine>(t, from, c, 1.f);
    case EaseTypes::ExpoIn: return In<Expo>(t, from, c, 1.f);
    case EaseTypes::ExpoOut: return Out<Expo>(t, from, c, 1.f);
    case EaseTypes::ExpoInOut: return InOut<Expo>(t, from, c, 1.f);
    case EaseTypes::ExpoOutIn: return OutIn<Expo>(t, from, c, 1.f);
    case EaseTypes::CircIn: return In<Circ>(t, from, c, 1.f);
    case EaseTypes::CircOut: return Out<Circ>(t, from, c, 1.f);
    case EaseTypes::CircInOut: return InOut<Circ>(t, from, c, 1.f);
    case EaseTypes::CircOutIn: return OutIn<Circ>(t, from, c, 1.f);
    case EaseTypes::ElasticIn: return In<Elastic>(t, from, c, 1.f);
    case EaseTypes::ElasticOut: return Out<Elastic>(t, from, c, 1.f);
    case EaseTypes::ElasticInOut: return InOut<Elastic>(t, from, c, 1.f);
    case EaseTypes::ElasticOutIn: return OutIn<Elastic>(t, from, c, 1.f);
    case EaseTypes::BackIn: return In<Back>(t, from, c, 1.f);
    case EaseTypes::BackOut: return Out<Back>(t, from, c, 1.f);
    case EaseTypes::BackInOut: return InOut<Back>(t, from, c, 1.f);
    case EaseTypes::BackOutIn: return OutIn<Back>(t, from, c, 1.f);
    case EaseTypes::BounceIn: return In<Bounce>(t, from, c, 1.f);
    case EaseTypes::BounceOut: return Out<Bounce>(t, from, c, 1.f);
    case EaseTypes::BounceInOut: return InOut<Bounce>(t, from, c, 1.f);
    case EaseTypes::BounceOutIn: return OutIn<Bounce>(t, from, c, 1.f);
    case EaseTypes::Linear:
    case EaseTypes::Custom:
    default: return In<Linear>(t, from, c, 1.f);
  }
}

}  // namespace LumoraEngine::Interpolations::easing_equation
