#pragma once
// Result of a circle cast: what the moving circle meets first, and where.
#include "engine/core/math.h"

namespace qe {

class Collider2D;

struct CastHit2D {
  Collider2D* collider = nullptr;  ///< null: nothing in the way
  float fraction = 0;              ///< of the cast's length, 0 when it starts overlapping
  float distance = 0;              ///< travelled before the contact, in world units
  Vec2 centroid;                   ///< centre of the moving circle at the contact
  Vec2 point;                      ///< contact point on the surface of the collider hit
  Vec2 normal;                     ///< unit vector from the collider hit towards the moving circle

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace qe
