#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qe {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.f;

constexpr const char* kNames[kEaseCount] = {
    "Unset",     "Linear",     "InSine",       "OutSine",      "InOutSine",    "InQuad",
    "OutQuad",   "InOutQuad",  "InCubic",      "OutCubic",     "InOutCubic",   "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",     "InOutQuint",   "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",      "InOutCirc",    "InElastic",
    "OutElastic", "InOutElastic", "InBack",    "OutBack",      "InOutBack",    "InBounce",
    "OutBounce", "InOutBounce", "Flash",       "InFlash",      "OutFlash",     "InOutFlash",
    "INTERNAL_Zero", "INTERNAL_Custom",
};

float OutBounce(float t) {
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

float InBounce(float t) { return 1.f - OutBounce(1.f - t); }

/// Phase shift that makes an elastic wave of amplitude `a` pass through the end point.
float ElasticShift(float& a, float period) {
  if (a < 1.f) {
    a = 1.f;
    return period / 4.f;
  }
  return period / kTwoPi * std::asin(1.f / a);
}

float InElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f;
  const float s = ElasticShift(a, period);
  t -= 1.f;
  return -(a * std::exp2(10.f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f;
  const float s = ElasticShift(a, period);
  return a * std::exp2(-10.f * t) * std::sin((t - s) * kTwoPi / period) + 1.f;
}

float InOutElastic(float t, float a, float period) {
  if (!(period > 0.f)) period = 0.3f * 1.5f;
  const float s = ElasticShift(a, period);
  t = t * 2.f - 1.f;
  const float wave = a * std::sin((t - s) * kTwoPi / period);
  if (t < 0.f) return -0.5f * std::exp2(10.f * t) * wave;
  return 0.5f * std::exp2(-10.f * t) * wave + 1.f;
}

/// Flash curves: `count` swings between 0 and 1, each shaped by `shape` (the ease of one
/// swing, In/Out/InOut quad or linear). A non-zero `period` blends the swings towards
/// the straight line from 0 to the final value, fading them out (period > 0) or in (< 0).
float FlashCurve(Ease e, float t, float overshoot, float period) {
  const float clamped = std::isnan(overshoot) ? 1.f : std::clamp(overshoot, 1.f, 10000.f);
  const int count = static_cast<int>(std::lround(clamped));
  const float pos = t * static_cast<float>(count);
  int swing = std::min(static_cast<int>(pos), count - 1);
  float u = pos - static_cast<float>(swing);

  float shaped = u;
  switch (e) {
    case Ease::InFlash: shaped = u * u; break;
    case Ease::OutFlash: shaped = u * (2.f - u); break;
    case Ease::InOutFlash: shaped = u < 0.5f ? 2.f * u * u : 1.f - 2.f * (1.f - u) * (1.f - u); break;
    default: break;
  }
  const float raw = swing % 2 == 0 ? shaped : 1.f - shaped;

  const float p = std::isnan(period) ? 0.f : std::clamp(period, -1.f, 1.f);
  if (p == 0.f) return raw;
  const float strength = p > 0.f ? 1.f - p * t : 1.f + p * (1.f - t);
  const float line = count % 2 == 1 ? t : 0.f;
  return line + (raw - line) * strength;
}

}  // namespace

float EvaluateEase(Ease e, float t, float overshootOrAmplitude, float period) {
  if (e == Ease::INTERNAL_Zero) return 1.f;
  t = t > 0.f ? std::min(t, 1.f) : 0.f;  // NaN counts as the start
  if (e >= Ease::Flash && e <= Ease::InOutFlash) return FlashCurve(e, t, overshootOrAmplitude, period);
  // Exact end points for every other curve, whatever rounding the formulas do.
  if (t == 0.f) return 0.f;
  if (t == 1.f) return 1.f;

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

const char* EaseName(Ease e) {
  const int i = static_cast<int>(e);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i) {
    if (name == kNames[i]) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace qe
