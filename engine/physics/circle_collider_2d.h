#pragma once
// A circle collider: `radius` in local units around the offset. The world radius grows
// with the larger of the transform's lossy scale axes.
#include "engine/physics/collider_2d.h"

namespace qe {

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) { SetRadius(radius); }

  float radius() const { return m_radius; }
  /// Negative or not-a-number radii become 0 (a point still collides).
  void SetRadius(float radius);

  WorldCircle worldCircle() const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace qe
