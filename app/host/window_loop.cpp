#include "app/host/window_loop.h"

#include "app/host/window_pause.h"
#ifdef QN_EDITOR_TOOLS
#include "app/live_editor/sdl_editor_overlay.h"
#endif

#include <SDL.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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
#ifdef QN_EDITOR_TOOLS
  // The live inspector (F1): sees raw events first and draws just before each present.
  SdlInspectorOverlay inspector(window->Handle(), window->RendererHandle());
  window->SetEventFilter([&inspector](const SDL_Event& e) { return inspector.HandleEvent(e); });
  renderer.SetBeforePresent([&inspector, &host] { inspector.Draw(host.engine()); });
  if (!host.options().inspect.empty()) {
    std::vector<std::string> paths;
    std::stringstream list(host.options().inspect);
    for (std::string p; std::getline(list, p, ',');) paths.push_back(p);
    inspector.panels().Select(std::move(paths));
    inspector.SetOpen(true);
  }
#endif
  const qe::PxSize size = window->DrawableSize();
  host.SetScreen(size.width, size.height);

  qe::InputSystem& input = host.input();
  Uint64 last = SDL_GetPerformanceCounter();
  WindowPause pause;
  bool firstFrameShown = false;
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
            host.KeyDown(e.key);
          }
          break;
        case qe::WindowEvent::KeyUp: input.KeyUp(e.key); break;
        case qe::WindowEvent::Minimized:
        case qe::WindowEvent::Restored:
        case qe::WindowEvent::FocusLost:
        case qe::WindowEvent::FocusGained:
          if (const auto change = pause.OnEvent(e.kind)) host.Pause(*change);
          break;
        case qe::WindowEvent::Resized: break;  // the size is read below
      }
    }
    // Read the drawable size every frame: a size change does not always come with an
    // event (full screen without a window manager), and the event's size may be stale.
    if (const qe::PxSize px = window->DrawableSize(); px.width > 0 && px.height > 0 && !(px == host.screen()))
      host.SetScreen(px.width, px.height);
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    if (pause.Minimized()) {
      SDL_Delay(50);  // minimised: no frames, no drawing
      continue;
    }
    host.Step(std::min(dt, 0.1));
    const qe::Camera* cam = qe::Camera::main();
    const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
    renderer.BeginFrame({bg.r, bg.g, bg.b, 1});
    host.Render(renderer);
    renderer.EndFrame();
    if (!firstFrameShown) {
      // A mark for measuring start-up from outside: the first picture is on the screen.
      firstFrameShown = true;
      qe::LogInfo("window: first frame shown");
    }
    if (!window->VSync()) SDL_Delay(15);  // no vsync: do not spin the CPU
  }
  host.Quit();
  return 0;
}

}  // namespace app
