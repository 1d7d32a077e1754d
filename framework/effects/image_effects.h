#pragma once
// The full-screen effects of the scene, in the order they were enabled. The host runs
// them over the drawn world before the UI goes on top; with none enabled nothing is read
// back and a frame costs nothing extra.
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace LumoraEngine {

class BlendingEffect;

class ImageEffects {
 public:
  static void Add(BlendingEffect* effect);
  static void Remove(BlendingEffect* effect);
  static bool Any() { return !List().empty(); }
  /// Reads the frame from `r`, runs every effect and draws the result back over it.
  static void Apply(qe::Renderer& r);

 private:
  static std::vector<BlendingEffect*>& List();
};

}  // namespace LumoraEngine
