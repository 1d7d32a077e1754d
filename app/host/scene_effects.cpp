/*
 * Builds one object that outlives scene changes and carries the blending and sky effects, leaving
 * both without visible effect at first.
 */
#include "app/host/scene_effects.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "framework/effects/blending_effect.h"
#include "framework/effects/sky_material.h"
#include "framework/effects/skybox_rotater.h"

namespace app {

void InstallSceneEffects(qe::Engine& engine) {
  auto& object = engine.CreateGameObject(kSceneEffectsName);
  engine.DontDestroyOnLoad(object);
  auto& blend = object.AddComponent<LumoraEngine::BlendingEffect>();
  // Switched off before its textures and shader are set, so the blend does not show until someone
  // enables it.
  blend.SetEnabled(false);
  blend.mainTexture = qe::Resources::LoadTexture("Textures/blend_overlay.png");
  blend.normalTexture = qe::Resources::LoadTexture("Textures/blend_normal.png");
  blend.shader = LumoraEngine::BlendShader::Blending();
  // The sky: no picture and not turning until a designer sets them.
  LumoraEngine::SkyMaterial::Current().Reset();
  object.AddComponent<LumoraEngine::SkyboxRotater>();
}

}  // namespace app
