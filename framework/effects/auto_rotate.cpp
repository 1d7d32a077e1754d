/*
 * Adds rotation.z * speed * deltaTime to the local z angle: 90 at speed 2 over 0.5 s adds 90.
 */
#include "framework/effects/auto_rotate.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace LumoraEngine {

void AutoRotate::Update() {
  if (!rotate) return;
  const float dt = gameObject().engine().time().deltaTime;
  transform().SetLocalEulerZ(transform().localEulerZ() + rotation.z * speed * dt);
}

}  // namespace LumoraEngine
