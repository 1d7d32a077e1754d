#include "app/host/window_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sdl_window.h"

namespace app {

int RunWindowLoop(GameHost& host) {
  qe::WindowConfig cfg;
  cfg.title = "Quennel";
  auto window = qe::SdlWindow::Create(cfg);
  if (!window) return 3;
  qe::SdlRenderer renderer(*window);
  const qe::PxSize size = window->DrawableSize();
  host.SetScreen(size.width, size.height);

  qe::InputSystem& input = host.input();
  Uint64 last = SDL_GetPerformanceCounter();
  bool paused = false;
  while (!host.engine().quitRequested()) {
    for (const qe::WindowEvent& e : window->PollEvents()) {
      switch (e.kind) {
        case qe::WindowEvent::Quit: host.Quit(); break;
        case qe::WindowEvent::PointerDown: host.PointerDown(e.pointerId, {e.x, e.y}); break;
        case qe::WindowEvent::PointerMove: input.PointerMove(e.pointerId, {e.x, e.y}); break;
        case qe::WindowEvent::PointerUp: input.PointerUp(e.pointerId, {e.x, e.y}); break;
        case qe::WindowEvent::KeyDown:
          if (e.key == "space") {
            host.Tap({host.screen().width / 2.f, host.screen().height / 2.f});
          } else {
            input.KeyDown(e.key);
          }
          break;
        case qe::WindowEvent::KeyUp: input.KeyUp(e.key); break;
        case qe::WindowEvent::Minimized:
          if (!paused) host.Pause(paused = true);
          break;
        case qe::WindowEvent::Restored:
          if (paused) host.Pause(paused = false);
          break;
        case qe::WindowEvent::Resized:
          host.SetScreen(static_cast<int>(e.x), static_cast<int>(e.y));
          break;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    if (paused) {
      SDL_Delay(50);  // minimised: no frames, no drawing
      continue;
    }
    host.Step(std::min(dt, 0.1));
    const qe::Camera* cam = qe::Camera::main();
    const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
    renderer.BeginFrame({bg.r, bg.g, bg.b, 1});
    host.Render(renderer);
    renderer.EndFrame();
    if (!window->VSync()) SDL_Delay(15);  // no vsync: do not spin the CPU
  }
  host.Quit();
  return 0;
}

}  // namespace app
