/*
 * Works out a canvas's scale and nesting from neighbouring components on each call.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"

namespace qe {

float Canvas::ScaleFactor(Vec2 screen) const {
  const auto* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactor(screen) : 1.0f;
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  // Searching from the parent keeps this canvas out of its own result.
  return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

}  // namespace qe
