#pragma once
// Draws the world: clears to the main camera's background and draws every enabled
// drawable of an active object through the camera's projection.
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/renderer.h"

namespace qe {

class Drawable;

class GraphicsSystem : public EngineSystem {
 public:
  void Register(Drawable* d);
  void Unregister(Drawable* d);
  /// Draws the world into `r` (the host calls BeginFrame and draws the UI after).
  void RenderWorld(Renderer& r);
  static GraphicsSystem* Current();

 private:
  std::vector<Drawable*> m_drawables;
  std::vector<const Drawable*> m_sorted;
};

}  // namespace qe
