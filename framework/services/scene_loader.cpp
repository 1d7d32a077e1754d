/*
 * Passes the scene's name to the hub for a delayed load, correcting the delay first.
 */
#include "framework/services/scene_loader.h"

#include "framework/core/lumora.h"

namespace LumoraEngine {

void SceneLoader::Load() {
  OnValidate();
  Lumora::LoadLevelAfterDelay(scene.sceneName, delay);
}

void SceneLoader::Start() {
  if (loadOnStart) Load();
}

void SceneLoader::OnValidate() {
  // Written as a negation so that NaN becomes 0 too.
  if (!(delay >= 0)) delay = 0;
}

}  // namespace LumoraEngine
