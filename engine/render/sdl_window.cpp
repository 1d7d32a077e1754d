#include "engine/render/sdl_window.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace qe {

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowConfig& config) {
  // Real pixels on high-DPI Windows screens too (other systems go by ALLOW_HIGHDPI below).
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("window: cannot start video: {}", SDL_GetError());
    return nullptr;
  }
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
  w->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(w->m_renderer, SDL_BLENDMODE_BLEND);
  const PxSize px = w->DrawableSize();
  LogInfo("window: {}x{} points, {}x{} pixels, renderer {}{}", config.width, config.height, px.width, px.height,
          info.name ? info.name : "?", w->m_vsync ? ", vsync" : "");
  return w;
}

SdlWindow::~SdlWindow() {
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

bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlWindow::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning("window: cannot switch full screen {}: {}", on ? "on" : "off", SDL_GetError());
  }
}

std::vector<WindowEvent> SdlWindow::PollEvents() {
  std::vector<WindowEvent> events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    const std::size_t before = events.size();
    m_translator.Translate(e, Viewport(), events);
    for (std::size_t i = before; i < events.size(); ++i) {
      const WindowEvent& we = events[i];
      if (we.kind == WindowEvent::KeyDown && (we.key == "f11" || (we.key == "enter" && we.alt))) {
        SetFullscreen(!IsFullscreen());
      }
    }
  }
  return events;
}

}  // namespace qe
