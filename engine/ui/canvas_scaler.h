#pragma once
// How a canvas maps its units to screen pixels. With ScaleWithScreenSize the layout is
// authored for a reference resolution and scaled by a blend, in log space, of the width
// ratio and the height ratio: matchWidthOrHeight 0 fits the width, 1 fits the height.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  /// ConstantPixelSize: pixels per canvas unit.
  float scaleFactor = 1.0f;

  float matchWidthOrHeight() const { return m_match; }
  /// Clamped to [0, 1]; not-a-number keeps the old value. Takes effect at the next layout.
  void SetMatchWidthOrHeight(float match);

  /// Pixels per canvas unit for a screen of `screen` pixels (1 for degenerate sizes).
  float ScaleFactor(Vec2 screen) const;

 private:
  float m_match = 0.0f;
};

}  // namespace qe
