#pragma once
// Turns the sky: while `rotate` is on, the sky material's "_Rotation" follows game time.
#include "engine/core/component.h"
#include "framework/effects/blend_material.h"

namespace LumoraEngine {

class SkyboxRotater : public qe::ComponentOf<SkyboxRotater> {
 public:
  float RotationPerSecond = 1.0f;
  bool rotate = false;

  /// The sky's picture (shared by the scene's one sky material).
  Texture SkyTexture() const;
  void SetSkyTexture(Texture t);
  /// For a UI toggle.
  void ToggleSkyboxRotation() { rotate = !rotate; }
  void Update() override;
};

}  // namespace LumoraEngine
