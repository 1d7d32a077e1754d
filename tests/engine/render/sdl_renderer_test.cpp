// Runs the SDL backend on SDL's offscreen "dummy" video driver with its software
// renderer, so no display is needed.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/sdl_window.h"
#include "engine/render/software_renderer.h"
#include "tests/engine/render/pixel_probe.h"

namespace qe {
namespace {

using test::Probe;

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogToStderr(false);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    window = SdlWindow::Create({"test", 64, 48, false, false});
    if (!window) GTEST_SKIP() << "no SDL video driver available";
    renderer = std::make_unique<SdlRenderer>(*window);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    SetLogToStderr(true);
  }

  /// The same picture on both backends.
  static void DrawScene(Renderer& r) {
    r.BeginFrame({0, 0, 0, 1});
    r.DrawDisc({16, 14}, 9.5f, {1, 0, 0, 1});
    const PxPoint line[] = {{30, 6}, {58, 20}, {40, 40}};
    r.DrawLineStrip(line, 3.0f, {0, 1, 0, 1}, false);
    r.FillRect({44, 30, 16, 12}, {0, 0, 1, 0.5f}, 0.3f);
  }

  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, MatchesTheSoftwareBackend) {
  EXPECT_EQ(renderer->Size(), (PxSize{64, 48}));
  DrawScene(*renderer);
  const Image gpu = renderer->ReadPixels();
  renderer->EndFrame();
  SoftwareRenderer soft(64, 48);
  DrawScene(soft);
  ASSERT_EQ(gpu.width, 64);
  ASSERT_EQ(gpu.height, 48);
  EXPECT_EQ(Probe(gpu, 16, 14)[0], 255);  // the disc is at the bottom-left
  EXPECT_EQ(Probe(gpu, 16, 40)[0], 0);
  // SDL's own triangle filler (the only one on the dummy driver) snaps vertices to whole
  // pixels, so its edges are coarser than a GPU's: compare where the disc is and roughly
  // how much of it there is rather than pixel by pixel.
  auto discMoments = [](const Image& img) {
    std::array<double, 3> m{};  // sum, sum x, sum y
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 28; ++x) {
        const double v = Probe(img, x, y)[0] / 255.0;
        m[0] += v;
        m[1] += v * (x + 0.5);
        m[2] += v * (y + 0.5);
      }
    }
    return m;
  };
  const auto g = discMoments(gpu);
  const auto s = discMoments(soft.Target());
  EXPECT_NEAR(g[0], s[0], 0.1 * s[0]);
  EXPECT_NEAR(g[1] / g[0], 16.0, 0.1);
  EXPECT_NEAR(g[2] / g[0], 14.0, 0.1);
  double total = 0;
  for (std::size_t i = 0; i < gpu.rgba.size(); ++i) total += std::abs(gpu.rgba[i] - soft.Target().rgba[i]);
  EXPECT_LT(total / gpu.rgba.size(), 1.0);  // a half-pixel shift of the picture gives over 2
}

TEST_F(SdlRendererTest, ClipAppliesWithYFlipped) {
  renderer->BeginFrame({0, 0, 0, 1});
  renderer->PushClip({0, 0, 32, 10});
  renderer->FillRect({0, 0, 64, 48}, {1, 1, 1, 1});
  renderer->PushClip({40, 40, 10, 10});  // does not meet the first: nothing may draw
  renderer->FillRect({0, 0, 64, 48}, {1, 0, 0, 1});
  renderer->PopClip();
  const Image img = renderer->ReadPixels();
  renderer->PopClip();
  renderer->EndFrame();
  EXPECT_EQ(Probe(img, 5, 5), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(Probe(img, 5, 10)[0], 0);
  EXPECT_EQ(Probe(img, 32, 5)[0], 0);
  EXPECT_EQ(Probe(img, 45, 45)[0], 0);
}

TEST_F(SdlRendererTest, TexturesFollowImageVersionsAndAreEvicted) {
  Image img(2, 2);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 3] = 255;  // red
  auto drawAndRead = [&](const Image& image) {
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->DrawImage(image, {{32, 24}, 20, 20}, {1, 1, 1, 1});
    const Image out = renderer->ReadPixels();
    renderer->EndFrame();
    return Probe(out, 32, 24);
  };
  EXPECT_EQ(drawAndRead(img)[0], 255);
  EXPECT_EQ(renderer->CachedTextureCount(), 1u);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) std::swap(img.rgba[i], img.rgba[i + 2]);  // now blue
  ++img.version;
  const auto blue = drawAndRead(img);
  EXPECT_EQ(blue[0], 0);
  EXPECT_EQ(blue[2], 255);
  EXPECT_EQ(renderer->CachedTextureCount(), 1u);
  for (std::uint64_t f = 0; f <= SdlTextureCache::kEvictAfterFrames; ++f) {
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->EndFrame();
  }
  EXPECT_EQ(renderer->CachedTextureCount(), 0u);
}

}  // namespace
}  // namespace qe
