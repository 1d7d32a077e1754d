#pragma once
// Easing curves of the tween runner. Level content stores curves by these numbers,
// so the values must stay as they are.
#include <optional>
#include <string_view>

namespace qe {

enum class Ease : int {
  Unset = 0,  ///< no curve chosen: the runner's default, Out-Quad
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  INTERNAL_Zero,    ///< jumps straight to the end
  INTERNAL_Custom,  ///< marker for a caller-supplied curve; evaluated here as linear
};

/// Number of values of Ease (Unset .. INTERNAL_Custom).
inline constexpr int kEaseCount = 38;

/// Default overshoot of the Back curves; also the default amplitude of the Elastic ones.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for normalised time t (clamped to [0, 1]).
///
/// Every curve gives 0 at t = 0 and 1 at t = 1, except:
/// - INTERNAL_Zero is 1 everywhere;
/// - the four Flash curves, which swing between 0 and 1 `overshootOrAmplitude` times
///   (rounded to the nearest whole number, at least 1): an odd count ends at 1, an even
///   one back at 0. `period` in [-1, 1] weakens the swings: above 0 they fade out towards
///   the end, below 0 they start faint and grow; 0 keeps every swing full.
///
/// `overshootOrAmplitude` is the overshoot of the Back curves and the amplitude of the
/// Elastic ones (below 1 it counts as 1); `period` is the Elastic period, 0 choosing
/// 0.3 (0.45 for InOutElastic). Unknown values are treated like Unset.
float EvaluateEase(Ease e, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.f);

/// The curve's name as printed in level descriptions ("InSine", "INTERNAL_Zero", ...);
/// "Unknown" for a value outside the enumeration.
const char* EaseName(Ease e);

/// Inverse of EaseName; nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace qe
