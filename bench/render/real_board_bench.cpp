// One software frame of the game's own scene at 1080 x 1920: a four-ring level of the
// committed table two seconds into play (standing dots on every ring, both queues, the
// four fans, the level's texts and UI images), drawn as the driver's screenshot draws it.
// Level 847's record in content/levels/levels.tsv:
//   847  onCenter 2 4 4 3  bottomLine 3 3 0 5  topLine 2 2 10 9  fans 1 1 1 1
//   isRandom 0  rotateDelay 7.5  rotateRight 1  rotateEase 8  rotateLoopType 1
// The benchmark stops with an error if the level no longer shows four rings.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "bench/render/cairo_replay.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/software_renderer.h"
#include "bench/support/interleaved_rounds.h"
#include "bench/render/recorded_frame.h"

namespace {

constexpr int kFourRingLevel = 847;

/// Swallows the driver's answers.
struct NullBuffer : std::streambuf {
  int overflow(int c) override { return c; }
};

/// The game headless at `level`, two seconds into play.
class BoardAtLevel {
 public:
  explicit BoardAtLevel(int level) : m_out(&m_nothing) {
    qe::SetLogToStderr(false);
    std::filesystem::remove_all(m_dir);
    app::HostOptions o;
    o.headless = true;
    o.dataDir = m_dir;
    m_host = std::make_unique<app::GameHost>(o);
    app::InstallGame(*m_host);
    m_driver = std::make_unique<app::HeadlessDriver>(*m_host, m_out);
    m_driver->Execute("play " + std::to_string(level));
    m_driver->Execute("wait 2");
  }
  ~BoardAtLevel() {
    m_driver.reset();
    m_host.reset();
    std::filesystem::remove_all(m_dir);
  }
  app::GameHost& host() { return *m_host; }
  qe::PxSize screen() const { return m_host->screen(); }
  qe::RColor background() const {
    const qe::Camera* cam = qe::Camera::main();
    const qe::Color bg = cam ? cam->backgroundColor : qe::Color::Black();
    return {bg.r, bg.g, bg.b, 1};
  }
  /// Rings shown on the board.
  int RingsShown() {
    int shown = 0;
    for (int k = 1; k <= 4; ++k)
      shown += m_host->engine().Find("CoreObjHolder/DotsRingHoler/DotsRing" + std::to_string(k)) != nullptr;
    return shown;
  }
  qn_bench::RecordedFrame Record() {
    qn_bench::FrameRecorder recorder(screen());
    recorder.BeginFrame(background());
    m_host->Render(recorder);
    recorder.EndFrame();
    return recorder.Frame();
  }

 private:
  std::filesystem::path m_dir = std::filesystem::temp_directory_path() / "quennel-bench-render";
  NullBuffer m_nothing;
  std::ostream m_out;
  std::unique_ptr<app::GameHost> m_host;
  std::unique_ptr<app::HeadlessDriver> m_driver;
};

void RealBoardFrame(benchmark::State& state, bool shortcuts) {
  const int level = static_cast<int>(state.range(0));
  BoardAtLevel board(level);
  if (board.RingsShown() != 4) return state.SkipWithError("the level does not show four rings any more");
  qe::SoftwareRenderer renderer(board.screen().width, board.screen().height);
  renderer.SetFastPaths(shortcuts);
  const qe::RColor bg = board.background();
  for (auto _ : state) {
    renderer.BeginFrame(bg);
    board.host().Render(renderer);
    renderer.EndFrame();
    benchmark::DoNotOptimize(renderer.Target().rgba.data());
  }
  state.SetLabel("level " + std::to_string(level));
}
void BM_RealBoardFrame1080x1920(benchmark::State& state) { RealBoardFrame(state, true); }
// The same frame with every picture drawn by the general per-pixel path, to show what the
// upright-picture shortcut saves.
void BM_RealBoardFrameGeneralPath(benchmark::State& state) { RealBoardFrame(state, false); }

BENCHMARK(BM_RealBoardFrame1080x1920)->Arg(kFourRingLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealBoardFrameGeneralPath)->Arg(kFourRingLevel)->Unit(benchmark::kMillisecond);

// The same board's draw calls, recorded once and drawn again by the software renderer:
// the rasterisation alone, without walking the scene.
void BM_RealBoardReplay(benchmark::State& state) {
  BoardAtLevel board(static_cast<int>(state.range(0)));
  if (board.RingsShown() != 4) return state.SkipWithError("the level does not show four rings any more");
  const qn_bench::RecordedFrame frame = board.Record();
  qe::SoftwareRenderer ours(frame.size.width, frame.size.height);
  for (auto _ : state) {
    qn_bench::Replay(frame, ours);
    benchmark::DoNotOptimize(ours.Target().rgba.data());
  }
}
BENCHMARK(BM_RealBoardReplay)->Arg(kFourRingLevel)->Unit(benchmark::kMillisecond);

// The same board's draw calls, recorded once, drawn by the software renderer and by cairo
// in 40 interleaved rounds (min and median of each, in ms); then both pictures compared.
// Fails when they differ beyond anti-aliasing: more than 0.05 % of the pixels off by more
// than 32 levels in a channel.
void BM_RealBoardVsCairo(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  BoardAtLevel board(level);
  if (board.RingsShown() != 4) return state.SkipWithError("the level does not show four rings any more");
  const qn_bench::RecordedFrame frame = board.Record();
  qe::SoftwareRenderer ours(frame.size.width, frame.size.height);
  qn_bench::CairoCanvas cairo(frame.size.width, frame.size.height);
  qn_bench::PairFigures f;
  for (auto _ : state) {
    f = qn_bench::Interleave(
        40, [&] { qn_bench::Replay(frame, ours); }, [&] { cairo.Draw(frame); });
  }
  const qe::Image theirs = cairo.Pixels();
  const qn_bench::PixelDifference d = qn_bench::Compare(ours.Target(), theirs);
  // QN_BENCH_PNG_DIR=DIR keeps both pictures (ours.png, cairo.png) for a look.
  if (const char* dir = std::getenv("QN_BENCH_PNG_DIR")) {
    qe::WritePng(ours.Target(), (std::filesystem::path(dir) / "ours.png").string());
    qe::WritePng(theirs, (std::filesystem::path(dir) / "cairo.png").string());
  }
  state.counters["ours_min_ms"] = f.ours.min / 1000;
  state.counters["ours_med_ms"] = f.ours.median / 1000;
  state.counters["cairo_min_ms"] = f.reference.min / 1000;
  state.counters["cairo_med_ms"] = f.reference.median / 1000;
  state.counters["ratio_min"] = f.RatioMin();
  state.counters["ratio_med"] = f.RatioMedian();
  state.counters["px_over8_pct"] = d.over8 * 100;
  state.counters["px_over32_pct"] = d.over32 * 100;
  state.counters["max_diff"] = d.maxChannel;
  state.counters["mean_diff"] = d.meanChannel;
  state.counters["strips"] = frame.strips;
  state.counters["untintable"] = cairo.untintable;
  state.SetLabel("level " + std::to_string(level));
  if (d.over32 > 0.0005) state.SkipWithError("the software frame and cairo's differ beyond anti-aliasing");
}
BENCHMARK(BM_RealBoardVsCairo)->Arg(kFourRingLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
