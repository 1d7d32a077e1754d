// Cost of drawing with the software backend at phone resolution.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/software_renderer.h"

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

struct BoardScene {
  std::vector<std::vector<qe::PxPoint>> rings;
  std::vector<qe::DiscInstance> dots;
  std::vector<qe::PxRect> panels;  // stand-ins for text runs

  BoardScene(int width, int height) {
    const qe::PxPoint c{width * 0.5f, height * 0.5f};
    const float unit = height / 20.0f;  // 20 world units from bottom to top
    for (int r = 0; r < 4; ++r) {
      std::vector<qe::PxPoint> ring;
      const float radius = (1.6f + 1.1f * r) * unit;
      for (int i = 0; i < 96; ++i) ring.push_back({c.x + radius * std::cos(kTau * i / 96), c.y + radius * std::sin(kTau * i / 96)});
      rings.push_back(std::move(ring));
    }
    for (int i = 0; i < 60; ++i) {
      const float radius = (1.6f + 1.1f * (i / 15)) * unit;
      const float a = kTau * (i % 15) / 15;
      dots.push_back({{c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, 0.28f * unit, {0.9f, 0.3f, 0.4f, 1.0f}});
    }
    for (int i = 0; i < 10; ++i) panels.push_back({40.0f + 50.0f * i, 80.0f + 170.0f * i, 420.0f, 70.0f});
  }

  void Draw(qe::Renderer& r) const {
    r.BeginFrame({0.11f, 0.14f, 0.18f, 1.0f});
    for (const auto& ring : rings) r.DrawLineStrip(ring, 0.06f * 96.0f, {1, 1, 1, 0.55f}, true);
    r.DrawDiscs(dots);
    for (const qe::PxRect& p : panels) r.FillRect(p, {1, 1, 1, 0.8f});
    r.EndFrame();
  }
};

void BM_BoardFrame1080x1920(benchmark::State& state) {
  qe::SoftwareRenderer renderer(1080, 1920);
  const BoardScene scene(1080, 1920);
  for (auto _ : state) {
    scene.Draw(renderer);
    benchmark::DoNotOptimize(renderer.Target().rgba.data());
  }
}
BENCHMARK(BM_BoardFrame1080x1920)->Unit(benchmark::kMillisecond);

// The clear alone, to tell fill cost from shape cost.
void BM_Clear1080x1920(benchmark::State& state) {
  qe::SoftwareRenderer renderer(1080, 1920);
  for (auto _ : state) {
    renderer.BeginFrame({0.1f, 0.2f, 0.3f, 1.0f});
    benchmark::DoNotOptimize(renderer.Target().rgba.data());
  }
}
BENCHMARK(BM_Clear1080x1920)->Unit(benchmark::kMillisecond);

// A particle burst: many small translucent discs in one batch.
void BM_ParticleBatch(benchmark::State& state) {
  qe::SoftwareRenderer renderer(1080, 1920);
  std::vector<qe::DiscInstance> discs;
  for (int i = 0; i < state.range(0); ++i) {
    discs.push_back({{540.0f + 300.0f * std::cos(i * 0.37f), 960.0f + 300.0f * std::sin(i * 0.53f)}, 6.0f, {1, 0.8f, 0.2f, 0.6f}});
  }
  renderer.BeginFrame({0, 0, 0, 1});
  for (auto _ : state) {
    renderer.DrawDiscs(discs);
    benchmark::DoNotOptimize(renderer.Target().rgba.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleBatch)->Arg(500)->Unit(benchmark::kMicrosecond);

// Pictures drawn upright: a text-sized run 1:1 on whole pixels, and the same picture
// slightly scaled off the pixel grid, as the dots' numbers are. The target is small, so
// this measures the sampling itself rather than memory. Arg 1 takes the shortcuts, 0 the
// general per-pixel path.
void BM_UprightPicture(benchmark::State& state) {
  qe::Image run(500, 80);
  for (int y = 0; y < run.height; ++y) {
    for (int x = 0; x < run.width; ++x) {
      std::uint8_t* p = run.Pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>((x / 7 + y / 5) % 3 == 0 ? 0 : (x * 3 + y * 5) % 256);  // glyph-like gaps
    }
  }
  qe::SoftwareRenderer renderer(520, 200);
  renderer.SetFastPaths(state.range(1) != 0);
  const bool scaled = state.range(0) != 0;
  const qe::SpriteQuad quad = scaled ? qe::SpriteQuad{{260.37f, 100.21f}, 498.2f, 79.4f} : qe::SpriteQuad{{260, 100}, 500, 80};
  renderer.BeginFrame({0.1f, 0.1f, 0.2f, 1});
  for (auto _ : state) {
    renderer.DrawImage(run, quad, {0.9f, 0.95f, 1.0f, 1.0f});
    benchmark::DoNotOptimize(renderer.Target().rgba.data());
  }
  state.SetItemsProcessed(state.iterations() * run.width * run.height);
  state.SetLabel(scaled ? "scaled" : "1:1");
}
BENCHMARK(BM_UprightPicture)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
