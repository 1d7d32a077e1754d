/*
 * Turns the scaler's settings and a screen size into one usable factor, falling back to 1.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace qe {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  if (std::isnan(match)) return;
  m_match = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) {
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
  }
  const Vec2 ref = referenceResolution;
  // Written as a negated test so that not-a-number sizes also return 1.
  if (!(ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
  const float logWidth = std::log(screen.x / ref.x);
  const float logHeight = std::log(screen.y / ref.y);
  // Width ratio 2 and height ratio 1 at match 0.5 give about 1.41, not 1.5.
  const float scale = std::exp(Lerp(logWidth, logHeight, m_match));
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

}  // namespace qe
