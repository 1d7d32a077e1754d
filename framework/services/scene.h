#pragma once
// A reference to a scene to load: the name it is loaded under, and the scene asset it
// was picked from (kept for authoring tools only).
#include <string>

namespace LumoraEngine {

struct Scene {
  std::string sceneAsset;  ///< path of the scene asset; authoring side only
  std::string sceneName;   ///< the name the scene is loaded under

  const std::string& SceneName() const { return sceneName; }
  const std::string& ToString() const { return sceneName; }
  operator const std::string&() const { return sceneName; }
  bool operator==(const Scene&) const = default;
};

}  // namespace LumoraEngine
