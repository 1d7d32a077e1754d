#pragma once
// Spins its object every frame by `rotation` degrees per second times `speed`. The world
// is flat, so only the z part turns the object; x and y are kept for scenes that set them.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace LumoraEngine {

class AutoRotate : public qe::ComponentOf<AutoRotate> {
 public:
  qe::Vec3 rotation{0, 0, 0};
  float speed = 1.0f;
  bool rotate = true;

  void Update() override;
};

}  // namespace LumoraEngine
