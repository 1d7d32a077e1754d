#pragma once
// The live inspector of window mode: F1 opens and closes a Dear ImGui overlay drawn on
// the window's SDL renderer. Closed, it only watches for F1: no ImGui frame is built and
// a frame allocates nothing more.
#include <memory>

#include "app/live_editor/editor_panels.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace qe {
class Engine;
}

namespace app {

class SdlImGuiRenderer;

class SdlInspectorOverlay {
 public:
  SdlInspectorOverlay(SDL_Window* window, SDL_Renderer* renderer);
  ~SdlInspectorOverlay();
  SdlInspectorOverlay(const SdlInspectorOverlay&) = delete;
  SdlInspectorOverlay& operator=(const SdlInspectorOverlay&) = delete;

  bool open() const { return m_open; }
  void SetOpen(bool open);
  InspectorPanels& panels() { return m_panels; }
  /// True when the event was taken (F1, or input over the overlay while it is open).
  bool HandleEvent(const SDL_Event& e);
  /// Builds and draws this frame's overlay onto the renderer (before presenting).
  void Draw(qe::Engine& engine);

 private:
  bool Start();

  SDL_Window* m_window;
  SDL_Renderer* m_renderer;
  std::unique_ptr<SdlImGuiRenderer> m_draw;
  InspectorPanels m_panels;
  bool m_open = false;
  bool m_started = false;
};

}  // namespace app
