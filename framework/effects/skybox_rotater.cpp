/*
 * Writes the shared sky material's angle from game time; switched off, the sky keeps its last
 * angle.
 */
#include "framework/effects/skybox_rotater.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/effects/sky_material.h"

namespace LumoraEngine {

Texture SkyboxRotater::SkyTexture() const { return SkyMaterial::Current().texture; }
void SkyboxRotater::SetSkyTexture(Texture t) { SkyMaterial::Current().texture = std::move(t); }

void SkyboxRotater::Update() {
  if (!rotate) return;
  const double t = gameObject().engine().time().time;
  // Computed from total time, not accumulated: 2 per second at 45 seconds gives 90.
  SkyMaterial::Current().SetFloat("_Rotation", static_cast<float>(t * RotationPerSecond));
}

}  // namespace LumoraEngine
