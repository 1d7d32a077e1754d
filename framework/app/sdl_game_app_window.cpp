// GameApp's loop in a desktop window (SDL): events to the input, a frame per display
// refresh, no frames while minimised.
#include <SDL.h>

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sdl_window.h"
#include "framework/app/game_app.h"

namespace LumoraEngine {

// Polls events, follows size changes, then steps and draws, once per pass. The window is declared
// before the renderer built on it, so it is destroyed after it.
int GameApp::RunWindow() {
  qe::WindowConfig config;
  config.title = m_options.title;
  config.width = m_options.width;
  config.height = m_options.height;
  auto window = qe::SdlWindow::Create(config);
  if (!window) return 3;  // the window says why in the log
  qe::SdlRenderer renderer(*window);
  SetScreen(window->DrawableSize());

  Uint64 last = SDL_GetPerformanceCounter();
  bool minimised = false;
  while (!m_engine->quitRequested()) {
    for (const qe::WindowEvent& e : window->PollEvents()) {
      switch (e.kind) {
        case qe::WindowEvent::Quit: Quit(); break;
        case qe::WindowEvent::PointerDown: m_input->PointerDown(e.pointerId, {e.x, e.y}); break;
        case qe::WindowEvent::PointerMove: m_input->PointerMove(e.pointerId, {e.x, e.y}); break;
        case qe::WindowEvent::PointerUp: m_input->PointerUp(e.pointerId, {e.x, e.y}); break;
        case qe::WindowEvent::KeyDown: m_input->KeyDown(e.key); break;
        case qe::WindowEvent::KeyUp: m_input->KeyUp(e.key); break;
        case qe::WindowEvent::Minimized: minimised = true; m_engine->NotifyPause(true); break;
        case qe::WindowEvent::Restored: minimised = false; m_engine->NotifyPause(false); break;
        default: break;
      }
    }
    // A size with a zero side is ignored, so the game keeps its last usable screen.
    if (const qe::PxSize px = window->DrawableSize(); px.width > 0 && px.height > 0 && !(px == m_screen)) SetScreen(px);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Updated before the minimised check, so time spent minimised never reaches the game as one
    // long step.
    last = now;
    if (minimised) {
      // Events are still polled about 20 times a second, so a restore or quit is noticed.
      SDL_Delay(50);
      continue;
    }
    // A stall of 2 s advances the game by only 0.1 s.
    Step(std::min(dt, 0.1));
    // Looked up after Step, which may have changed the main camera; without one the background is
    // black.
    const qe::Camera* cam = qe::Camera::main();
    const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
    renderer.BeginFrame({bg.r, bg.g, bg.b, 1});
    Render(renderer);
    renderer.EndFrame();
    if (!window->VSync()) SDL_Delay(15);  // no vsync: do not spin the CPU
  }
  // Also covers a quit requested through the engine, where no window event called Quit.
  Quit();
  return 0;
}

}  // namespace LumoraEngine
