#pragma once
// Base of everything the world renderer draws: sorted by sortingOrder, then by
// hierarchy order (later objects on top).
#include "engine/core/component.h"
#include "engine/render/render_math.h"  // ToRColor, for the drawables' colours
#include "engine/render/renderer.h"

namespace qe {

class Drawable : public Component {
 public:
  int sortingOrder = 0;
  /// Draws in world units; the renderer's transform maps world to pixels.
  virtual void Draw(Renderer& r) const = 0;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qe
