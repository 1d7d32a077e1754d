#pragma once
// What a contact notice tells about the contact: when within the physics step the two
// circles first touched and where both centres were at that moment, so that a fast
// collider can be put back where the touch happened rather than where the step ended.
#include "engine/core/math.h"

namespace qe {

struct Contact2D {
  float time = 0;     ///< fraction of the step, in [0, 1], at which they first touched (0: already touching)
  Vec2 centre;        ///< the receiving collider's centre then (world)
  Vec2 otherCentre;   ///< the other collider's centre then (world)
  Vec2 point;         ///< the touching point, on the receiver's circle towards the other
};

}  // namespace qe
