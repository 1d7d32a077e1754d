// One software frame of the game's own scene at 1080 x 1920: a busy level of the committed
// table (four rings of standing dots, both queues, fans, the level's texts and UI images)
// two seconds into play, drawn as the driver's screenshot draws it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/render/software_renderer.h"

namespace {

/// Swallows the driver's answers.
struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
};

void RealBoardFrame(benchmark::State& state, bool shortcuts) {
  qe::SetLogToStderr(false);
  const auto dir = std::filesystem::temp_directory_path() / "quennel-bench-render";
  std::filesystem::remove_all(dir);
  NullBuffer nothing;
  std::ostream out(&nothing);
  app::HostOptions o;
  o.headless = true;
  o.dataDir = dir;
  auto host = std::make_unique<app::GameHost>(o);
  app::InstallGame(*host);
  app::HeadlessDriver driver(*host, out);
  const int level = static_cast<int>(state.range(0));
  driver.Execute("play " + std::to_string(level));
  driver.Execute("wait 2");
  qe::SoftwareRenderer renderer(o.screenWidth, o.screenHeight);
  renderer.SetFastPaths(shortcuts);
  const qe::Camera* cam = qe::Camera::main();
  const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
  for (auto _ : state) {
    renderer.BeginFrame({bg.r, bg.g, bg.b, 1});
    host->Render(renderer);
    renderer.EndFrame();
    benchmark::DoNotOptimize(renderer.Target().rgba.data());
  }
  state.SetLabel("level " + std::to_string(level));
  host.reset();
  std::filesystem::remove_all(dir);
}
void BM_RealBoardFrame1080x1920(benchmark::State& state) { RealBoardFrame(state, true); }
// The same frame with every picture drawn by the general per-pixel path, to show what the
// upright-picture shortcut saves.
void BM_RealBoardFrameGeneralPath(benchmark::State& state) { RealBoardFrame(state, false); }

// Level 1000: a late board with four rings, both queues and fans.
BENCHMARK(BM_RealBoardFrame1080x1920)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealBoardFrameGeneralPath)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
