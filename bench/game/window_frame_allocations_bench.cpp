// What a frame of window mode allocates once warm: the real window and renderer (under
// any X server, Xvfb included), the game on a four-ring level (847). `/0`: the level
// running untouched (steady frames); `/1`: blind taps every 40 frames, so dots land and
// collide, levels are lost and restarted, and interstitials come and are left on screen.
// Reports the allocations per frame of the project's code (operator new) and, apart,
// SDL's own (its allocator: the window, the renderer, the driver's textures); the GL
// driver's own allocations go through neither.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sdl_window.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/sdl_allocation_count.h"

namespace {
namespace fs = std::filesystem;

void BM_WindowFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  qe::SetLogToStderr(false);
  const bool taps = state.range(0) != 0;
  const test_support::SdlAllocationCount sdl;
  const fs::path dir = fs::temp_directory_path() / ("quennel-window-frame-" + std::to_string(getpid()));
  fs::remove_all(dir);
  app::HostOptions o;
  o.dataDir = dir;
  o.deviceLanguage = "English";
  auto host = std::make_unique<app::GameHost>(o);
  app::InstallGame(*host);
  std::ostringstream discard;
  app::HeadlessDriver driver(*host, discard);
  qe::WindowConfig cfg;
  cfg.title = "Quennel";
  auto window = qe::SdlWindow::Create(cfg);
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  auto renderer = std::make_unique<qe::SdlRenderer>(*window);
  const qe::PxSize size = window->DrawableSize();
  host->SetScreen(size.width, size.height);
  long long frame = 0;
  auto oneFrame = [&] {
    for (const qe::WindowEvent& e : window->PollEvents()) (void)e;
    host->Step(1.0 / 60);
    const qe::Camera* cam = qe::Camera::main();
    const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
    renderer->BeginFrame({bg.r, bg.g, bg.b, 1});
    host->Render(*renderer);
    renderer->EndFrame();
    if (++frame % 40 == 0 && taps) host->Tap({size.width / 2.f, size.height / 2.f});
  };
  // Warm: the menu, then the level, long enough for every text and texture to be made.
  for (int i = 0; i < 120; ++i) oneFrame();
  driver.Execute("play 847");
  for (int i = 0; i < 240; ++i) oneFrame();
  std::uint64_t ours = 0, sdlMade = 0, frames = 0;
  for (auto _ : state) {
    const std::uint64_t n0 = test_support::AllocationCount(), s0 = test_support::SdlAllocationCount::Count();
    oneFrame();
    ours += test_support::AllocationCount() - n0;
    sdlMade += test_support::SdlAllocationCount::Count() - s0;
    ++frames;
  }
  state.counters["new_per_frame"] = static_cast<double>(ours) / static_cast<double>(frames);
  state.counters["sdl_per_frame"] = static_cast<double>(sdlMade) / static_cast<double>(frames);
  renderer.reset();
  window.reset();
  host.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
