#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/ease_inline.h"

namespace qe {
namespace {

constexpr const char* kNames[kEaseCount] = {
    "Unset",     "Linear",     "InSine",       "OutSine",      "InOutSine",    "InQuad",
    "OutQuad",   "InOutQuad",  "InCubic",      "OutCubic",     "InOutCubic",   "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",      "OutQuint",     "InOutQuint",   "InExpo",
    "OutExpo",   "InOutExpo",  "InCirc",       "OutCirc",      "InOutCirc",    "InElastic",
    "OutElastic", "InOutElastic", "InBack",    "OutBack",      "InOutBack",    "InBounce",
    "OutBounce", "InOutBounce", "Flash",       "InFlash",      "OutFlash",     "InOutFlash",
    "INTERNAL_Zero", "INTERNAL_Custom",
};

}  // namespace

namespace ease_detail {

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

}  // namespace ease_detail

float EvaluateEase(Ease e, float t, float overshootOrAmplitude, float period) {
  return ease_detail::EaseAt(e, t, overshootOrAmplitude, period);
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
