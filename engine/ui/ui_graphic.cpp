/*
 * Makes one unit one screen pixel by undoing canvasScale.
 */
#include "engine/ui/ui_graphic.h"

namespace qe {

Affine2 PixelSpaceOf(const UINode& node) {
  const float inv = 1.0f / node.canvasScale;
  return node.toScreen * Affine2::Scale(inv, inv);
}

}  // namespace qe
