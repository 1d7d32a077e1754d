#pragma once
// Fades of a UI alpha group on the interpolation engine. Each returns the interpolation
// not yet started: the caller calls Start() on it.
#include <memory>

#include "framework/core/interpolation.h"

namespace qe {
class CanvasGroup;
}

namespace LumoraEngine {

class AlphaGroupExtensions {
 public:
  using Fade = std::shared_ptr<Interpolations::Interpolation<float>>;
  /// Sets alpha to `from` now; the interpolation, bound to the group's object, writes from `from` to `to`.
  static Fade DOFade(qe::CanvasGroup& group, float from, float to, float duration);
  /// Shows the group's object, then fades 0 to 1.
  static Fade DOFadeIn(qe::CanvasGroup& group, float duration);
  /// Fades 1 to 0, then hides the group's object.
  static Fade DOFadeOut(qe::CanvasGroup& group, float duration);
};

}  // namespace LumoraEngine
