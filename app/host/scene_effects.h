#pragma once
// The scene's full-screen effects: an object kept across scene loads carrying the
// blending effect (off until switched on, e.g. `set SceneEffects BlendingEffect enabled true`)
// with the textures drawn by tools/effect_textures, and the sky's rotater (no picture
// until one is set: `set SceneEffects SkyboxRotater SkyTexture Textures/blend_normal.png`).
namespace qe {
class Engine;
}

namespace app {

inline constexpr const char* kSceneEffectsName = "SceneEffects";
void InstallSceneEffects(qe::Engine& engine);

}  // namespace app
