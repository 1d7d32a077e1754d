/*
 * Builds the world circle from the local one, using absolute scales so that mirroring keeps the
 * radius positive: 0.5 under scale (2, -3) becomes 1.5.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace qe {

void CircleCollider2D::SetRadius(float radius) { m_radius = radius > 0 ? radius : 0.f; }

WorldCircle CircleCollider2D::worldCircle() const {
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  return {t.TransformPoint(Vec3(offset())).xy(), m_radius * std::max(std::fabs(scale.x), std::fabs(scale.y))};
}

}  // namespace qe
