#pragma once
// Root of a UI tree, drawn as a screen-space overlay above the world. Its rectangle is
// the whole screen in canvas units (screen pixels divided by the CanvasScaler's factor).
// Canvases draw by sortingOrder (higher on top), equal orders in hierarchy order. A
// Canvas below another Canvas is drawn as part of the outer one.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {

class Canvas : public ComponentOf<Canvas> {
 public:
  int sortingOrder = 0;

  /// Pixels per canvas unit for a screen of `screen` pixels: the CanvasScaler's factor, or 1.
  float ScaleFactor(Vec2 screen) const;
  /// Whether this canvas is the outermost one of its hierarchy.
  bool isRootCanvas() const;
};

}  // namespace qe
