#pragma once
// Turns the sky: while `rotate` is on, the sky material's "_Rotation" follows game time.
#include "engine/core/component.h"

namespace LumoraEngine {

class SkyboxRotater : public qe::ComponentOf<SkyboxRotater> {
 public:
  float RotationPerSecond = 1.0f;
  bool rotate = false;

  /// For a UI toggle.
  void ToggleSkyboxRotation() { rotate = !rotate; }
  void Update() override;
};

}  // namespace LumoraEngine
