#pragma once
// Desktop window on SDL2: resizable, high-DPI aware, with the SDL_Renderer that the
// SDL backend draws through. F11 and Alt+Enter toggle full screen; where no window
// manager carries that out, the window is made borderless and as large as the display.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/sdl_event_translator.h"
#include "engine/render/window_events.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace qe {

struct WindowConfig {
  std::string title = "quennel";
  int width = 540;  ///< in screen points; the drawable may have more pixels
  int height = 960;
  bool vsync = true;
  bool fullscreen = false;
};

class SdlWindow {
 public:
  /// Opens the window, or returns null and logs why (no display, no renderer).
  static std::unique_ptr<SdlWindow> Create(const WindowConfig& config);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Everything that happened since the last call, in order.
  /// The events since the last call, in a list the window keeps (valid until the next
  /// call): a frame's poll allocates nothing.
  const std::vector<WindowEvent>& PollEvents();
  /// Sees every raw SDL event first; an event it returns true for is taken (a tool
  /// overlay under the pointer) and not translated for the game.
  void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { m_filter = std::move(filter); }

  /// Size in screen points, and in pixels (what the renderer draws into).
  PxSize WindowSize() const;
  PxSize DrawableSize() const;
  /// True between a Minimized and the following Restored event: the loop may pause.
  bool IsMinimized() const { return m_translator.Minimized(); }
  bool IsFullscreen() const;
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  bool VSync() const { return m_vsync; }

  SDL_Window* Handle() const { return m_window; }
  SDL_Renderer* RendererHandle() const { return m_renderer; }

 private:
  SdlWindow() = default;
  SdlViewport Viewport() const;
  /// Called after each batch of events: when a moment after a full-screen request the
  /// window still has its old size (no window manager), it covers the display itself.
  void CheckFullscreenTookEffect();
  void CoverDisplay();

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  std::function<bool(const SDL_Event&)> m_filter;
  bool m_vsync = false;
  bool m_fullscreenAsked = false;   ///< waiting to see whether the request took effect
  unsigned m_askedAt = 0;           ///< SDL ticks of the request
  bool m_coversDisplay = false;     ///< full screen as a borderless, display-sized window
  int m_windowedX = 0, m_windowedY = 0, m_windowedW = 0, m_windowedH = 0;  ///< to go back to
  SdlEventTranslator m_translator;
  std::vector<WindowEvent> m_events;  ///< PollEvents' list; its room is kept
};

}  // namespace qe
