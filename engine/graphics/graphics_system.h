#pragma once
// Draws the world: clears to the main camera's background and draws every enabled
// drawable of an active object through the camera's projection.
#include <cstdint>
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
  /// A drawable with its place in the registration order, which breaks ties.
  struct SortedDrawable {
    int order;
    std::uint32_t index;
    const Drawable* drawable;
  };
  std::vector<SortedDrawable> m_sorted;  ///< its room is kept from frame to frame
};

}  // namespace qe
