#pragma once
// Loads a scene through the hub after a delay: on start when loadOnStart is set, or
// whenever Load() is called (from a button, say).
#include "engine/core/component.h"
#include "framework/services/scene.h"

namespace LumoraEngine {

class SceneLoader : public qe::ComponentOf<SceneLoader> {
 public:
  Scene scene;
  float delay = 0;  ///< real seconds; a negative delay counts as 0
  bool loadOnStart = false;

  void Load();
  void Start() override;
  /// The authoring check: a negative delay becomes 0.
  void OnValidate();
};

}  // namespace LumoraEngine
