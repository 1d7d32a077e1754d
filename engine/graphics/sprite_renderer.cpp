/*
 * Draws a disc, a turned rectangle or a tinted picture centred on the transform's position, at the
 * size boundsSize gives.
 */
#include "engine/graphics/sprite_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace qe {

Vec2 SpriteRenderer::boundsSize() const {
  const Vec3 s = transform().lossyScale();
  // A mirrored object has a negative scale, which must not make the extent negative.
  return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

void SpriteRenderer::Draw(Renderer& r) const {
  const Transform& t = transform();
  const Vec3 p = t.position();
  const Vec2 b = boundsSize();
  const float angle = t.eulerZ() * kDeg2Rad;
  switch (shape) {
    case SpriteShape::Disc:
      // A 2 by 1 sprite becomes a circle of radius 1, not an ellipse.
      r.DrawDisc({p.x, p.y}, 0.5f * std::max(b.x, b.y), ToRColor(color));
      break;
    case SpriteShape::Square:
      r.FillRect({p.x - b.x / 2, p.y - b.y / 2, b.x, b.y}, ToRColor(color), angle);
      break;
    case SpriteShape::Image:
      if (sprite) r.DrawImage(*sprite, SpriteQuad{{p.x, p.y}, b.x, b.y, angle}, ToRColor(color));
      break;
  }
}

}  // namespace qe
