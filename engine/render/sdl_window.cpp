/*
 * Opens an SDL window with its renderer, feeds SDL events through an optional filter and the
 * translator, and switches between windowed and full screen. Create returns either a complete
 * window or null. PollEvents drives the rest: it handles the full-screen keys and then checks
 * whether an earlier switch really happened, so the check advances only while the caller keeps
 * polling. Full screen has two forms, SDL's own and a borderless window covering the display, and
 * m_coversDisplay tells them apart.
 */
#include "engine/render/sdl_window.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/x11_window_size.h"

namespace qe {

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config) {
  // Real pixels on high-DPI Windows screens too (other systems go by ALLOW_HIGHDPI below).
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("window: cannot start video: {}", SDL_GetError());
    return nullptr;
  }
  // Created only after video has started, so the destructor's SDL_QuitSubSystem matches one
  // successful init on each later return.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->m_window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(1, config.width), std::max(1, config.height), flags);
  if (!w->m_window) {
    LogError("window: cannot open a window: {}", SDL_GetError());
    return nullptr;  // the destructor releases the video subsystem
  }
  const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (!w->m_renderer) {
    LogWarning("window: no accelerated renderer ({}), drawing in software", SDL_GetError());
    w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->m_renderer) {
    LogError("window: cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->m_renderer, &info);
  // Read back from the renderer because vsync is only a request, and the software fallback does
  // not ask for it.
  w->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(w->m_renderer, SDL_BLENDMODE_BLEND);
  const PxSize px = w->DrawableSize();
  LogInfo("window: {}x{} points, {}x{} pixels, renderer {}{}", config.width, config.height, px.width, px.height,
          info.name ? info.name : "?", w->m_vsync ? ", vsync" : "");
  return w;
}

SdlWindow::~SdlWindow() {
  // The renderer goes before the window it draws into, and both before the video subsystem; null
  // checks cover a Create that stopped halfway.
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PxSize SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(m_window, &w, &h);
  return {w, h};
}

PxSize SdlWindow::DrawableSize() const {
  int w = 0, h = 0;
  if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0) return {w, h};
  return WindowSize();
}

SdlViewport SdlWindow::Viewport() const {
  const PxSize win = WindowSize();
  const PxSize px = DrawableSize();
  return {win.width, win.height, px.width, px.height};
}

bool SdlWindow::IsFullscreen() const {
  // A covering window lacks SDL's full-screen flag, so it needs its own test.
  return m_coversDisplay || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
  // Repeating a request must not reach the saving below, which would overwrite the windowed
  // geometry with the full-screen one.
  if (on == IsFullscreen()) return;
  if (!on && m_coversDisplay) {
    m_coversDisplay = false;
    SDL_SetWindowBordered(m_window, SDL_TRUE);
    SDL_SetWindowSize(m_window, m_windowedW, m_windowedH);
    SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
    return;
  }
  if (on) {
    SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
    SDL_GetWindowSize(m_window, &m_windowedW, &m_windowedH);
  }
  if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning("window: cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
    return;
  }
  // Switching off also cancels a pending check, so a quick on and off cannot end in CoverDisplay.
  m_fullscreenAsked = on;
  m_askedAt = SDL_GetTicks();
}

void SdlWindow::CheckFullscreenTookEffect() {
  // With a request at tick 1000, the first poll from tick 1500 on does the check, once per
  // request; SDL_TICKS_PASSED also copes with the tick counter wrapping.
  if (!m_fullscreenAsked || !SDL_TICKS_PASSED(SDL_GetTicks(), m_askedAt + 500)) return;
  m_fullscreenAsked = false;
  // SDL takes the window for the display's size at once; the X server knows better.
  const std::optional<PxSize> real = X11WindowSize(m_window);
  // Without a size from X11 there is nothing to compare, and SDL's full screen is left as it is.
  if (real && !(*real == WindowSize())) CoverDisplay();
}

void SdlWindow::CoverDisplay() {
  // SDL believes the window is full screen while it kept its size: leave SDL's full
  // screen (its idea of the size goes back to the true one), then cover the display.
  SDL_SetWindowFullscreen(m_window, 0);
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(m_window);
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0 || display.w <= 0 || display.h <= 0) {
    LogWarning("window: full screen was not carried out and the display size is unknown: {}", SDL_GetError());
    return;
  }
  SDL_SetWindowBordered(m_window, SDL_FALSE);
  // The display's origin need not be 0,0: a second screen to the right of one 1920 wide starts at
  // x = 1920.
  SDL_SetWindowPosition(m_window, display.x, display.y);
  SDL_SetWindowSize(m_window, display.w, display.h);
  m_coversDisplay = true;
  LogInfo("window: no window manager made the window full screen; it covers the display ({}x{}) instead",
          display.w, display.h);
}

const std::vector<WindowEvent>& SdlWindow::PollEvents() {
  std::vector<WindowEvent>& events = m_events;
  events.clear();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (m_filter && m_filter(e)) continue;
    const std::size_t before = events.size();
    // The viewport is fetched anew for each event, since a toggle earlier in the batch may have
    // changed the sizes. The toggling key press itself stays in the list for the caller.
    m_translator.Translate(e, Viewport(), events);
    for (std::size_t i = before; i < events.size(); ++i) {
      const WindowEvent& we = events[i];
      if (we.kind == WindowEvent::KeyDown && (we.key == "f11" || (we.key == "enter" && we.alt))) {
        ToggleFullscreen();
      }
    }
  }
  CheckFullscreenTookEffect();
  return events;
}

}  // namespace qe
