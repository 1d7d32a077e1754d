#pragma once
// The framework showcase: one scene that uses every scene service of the framework on
// screen, each in its own panel — the sound manager's playlist with its toggles and
// sliders, swipe and tap arrows, two timer bars, toasts at the nine positions, an
// object pool, the back button, the rating prompt, scene loading and button actions.
// Start it with `quennel --scene framework-showcase`.
namespace qe {
class Engine;
}

namespace LumoraEngine::Showcase {

inline constexpr const char* kSceneName = "framework-showcase";

/// Builds the showcase into the current scene.
void BuildFrameworkShowcase(qe::Engine& engine);

}  // namespace LumoraEngine::Showcase
