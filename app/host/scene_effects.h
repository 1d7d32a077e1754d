#pragma once
// The scene's full-screen effects: an object kept across scene loads carrying the
// blending effect (off until switched on, e.g. `set SceneEffects BlendingEffect enabled true`)
// with the textures drawn by tools/effect_textures.
namespace qe {
class Engine;
}

namespace app {

inline constexpr const char* kSceneEffectsName = "SceneEffects";
void InstallSceneEffects(qe::Engine& engine);

}  // namespace app
