// The software backend's shortcuts for pictures: upright quads sampled from per-column
// taps, one texel per pixel on texel centres, and premultiplied copies made once per
// picture. Each must give the pixels of the general per-pixel path.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/render/software_renderer.h"
#include "engine/render/software_sampling.h"
#include "tests/engine/render/pixel_probe.h"

namespace qe {
namespace {

using test::Probe;

/// A 12 x 9 picture with a colour ramp, soft alpha and a transparent column, so that
/// bilinear mixing, premultiplication and the skipped texels all show in the result.
Image TestPicture() {
  Image img(12, 9);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(20 * x + 7);
      p[1] = static_cast<std::uint8_t>(255 - 25 * y);
      p[2] = static_cast<std::uint8_t>((x * y * 37) % 256);
      p[3] = x == 4 ? 0 : static_cast<std::uint8_t>(std::min(255, 60 + 30 * y));
    }
  }
  return img;
}

struct Placement {
  const char* name;
  SpriteQuad quad;
  RColor tint;
  Affine2 transform = Affine2::Identity();
  bool clipped = false;
};

class SoftwareFastPathTest : public ::testing::Test {
 protected:
  SoftwareFastPathTest() { SetLogToStderr(false); }
  ~SoftwareFastPathTest() override { SetLogToStderr(true); }

  /// The frame `p` draws over `clear`, with or without the shortcuts.
  std::vector<std::uint8_t> Draw(const Image& img, const Placement& p, bool fast, RColor clear) {
    SoftwareRenderer r(48, 40);
    r.SetFastPaths(fast);
    r.BeginFrame(clear);
    r.FillRect({0, 0, 48, 20}, {0.3f, 0.6f, 0.9f, 1});  // two backgrounds under the picture
    if (p.clipped) r.PushClip({10.5f, 6, 17, 30});
    r.PushTransform(p.transform);
    r.DrawImage(img, p.quad, p.tint);
    r.PopTransform();
    if (p.clipped) r.PopClip();
    return r.Target().rgba;
  }
};

TEST_F(SoftwareFastPathTest, UprightPicturesMatchTheGeneralPath) {
  const Image img = TestPicture();
  constexpr RColor kWhite{1, 1, 1, 1};
  const Placement cases[] = {
      {"unscaled on whole pixels", {{20, 20.5f}, 12, 9}, kWhite},
      {"unscaled, half a pixel off", {{20.5f, 21}, 12, 9}, kWhite},
      {"unscaled, a third of a pixel off", {{20.33f, 20.8f}, 12, 9}, kWhite},
      {"scaled up", {{24, 19}, 31, 22.5f}, kWhite},
      {"scaled down", {{24, 19}, 7.3f, 5.1f}, kWhite},
      {"slightly scaled, like a label", {{30.4f, 25.7f}, 11.9f, 8.93f}, kWhite},
      {"tinted and translucent", {{22, 18}, 12, 9}, {1, 0.5f, 0.25f, 0.6f}},
      {"cut at the target's edges", {{3, 37}, 14, 11}, kWhite},
      {"inside a clip", {{20, 20}, 24, 18}, kWhite, Affine2::Identity(), true},
      {"part of the picture", {{20, 20}, 15, 9, 0, {0.25f, 0.1f, 0.5f, 0.8f}}, kWhite},
      {"mirrored by the transform", {{-20, 20}, 13, 9}, kWhite, Affine2::Scale(-1, 1)},
      {"under a scaling transform", {{10, 10}, 6, 4.5f}, {0.2f, 1, 1, 0.9f}, Affine2::Scale(2, 2)},
  };
  for (const Placement& p : cases) {
    for (const RColor clear : {RColor{0.1f, 0.1f, 0.1f, 1}, RColor{0, 0, 0, 0}}) {
      const auto fast = Draw(img, p, true, clear);
      const auto general = Draw(img, p, false, clear);
      EXPECT_EQ(fast, general) << p.name << (clear.a == 0 ? " (transparent target)" : "");
      EXPECT_NE(fast, Draw(Image{}, p, false, clear)) << p.name << ": the picture shows";
    }
  }
}

TEST_F(SoftwareFastPathTest, RotatedPicturesStillTakeTheGeneralPath) {
  // Not upright: both settings run the same per-pixel code, and the turn is visible.
  const Image img = TestPicture();
  const Placement turned{"turned", {{24, 20}, 24, 18, 0.4f}, {1, 1, 1, 1}};
  const Placement upright{"upright", {{24, 20}, 24, 18}, {1, 1, 1, 1}};
  const RColor clear{0, 0, 0, 1};
  EXPECT_EQ(Draw(img, turned, true, clear), Draw(img, turned, false, clear));
  EXPECT_NE(Draw(img, turned, true, clear), Draw(img, upright, true, clear));
}

TEST_F(SoftwareFastPathTest, UnscaledPictureOnWholePixelsKeepsItsTexels) {
  // An opaque picture is copied; a translucent one is blended from its premultiplied
  // copy, within one level of the exact straight-alpha blend.
  Image img = TestPicture();
  SoftwareRenderer r(30, 20);
  r.BeginFrame({0, 0, 0, 1});
  r.DrawImage(img, {{11, 10.5f}, 12, 9});  // bottom-left corner on pixel (5, 6)
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* t = img.Pixel(x, y);
      const auto got = Probe(r.Target(), 5 + x, 6 + (img.height - 1 - y));
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], t[c] * t[3] / 255.0, 1.0) << x << "," << y << " channel " << c;
    }
  }
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  ++img.version;
  r.BeginFrame({0, 0, 0, 1});
  r.DrawImage(img, {{11, 10.5f}, 12, 9});
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* t = img.Pixel(x, y);
      EXPECT_EQ(Probe(r.Target(), 5 + x, 6 + (img.height - 1 - y)), (std::array<int, 4>{t[0], t[1], t[2], 255}));
    }
  }
}

TEST_F(SoftwareFastPathTest, PremultipliedCopiesFollowThePicture) {
  SoftwareRenderer r(16, 16);
  Image run(4, 2);  // a glyph run: white with alpha
  for (std::size_t i = 0; i < run.rgba.size(); i += 4) run.rgba[i] = run.rgba[i + 1] = run.rgba[i + 2] = 255, run.rgba[i + 3] = 128;
  auto drawn = [&](const Image& img, RColor color) {
    r.BeginFrame({0, 0, 0, 1});
    r.DrawTextRun(img, {2, 3}, color);
    r.EndFrame();
    return Probe(r.Target(), 3, 3);
  };
  EXPECT_EQ(drawn(run, {1, 1, 1, 1}), (std::array<int, 4>{128, 128, 128, 255}));
  EXPECT_EQ(r.Textures().Count(), 1u);

  // A new colour is a tint: the same copy draws it.
  EXPECT_EQ(drawn(run, {1, 0, 0, 1}), (std::array<int, 4>{128, 0, 0, 255}));
  EXPECT_EQ(r.Textures().Count(), 1u);

  // New pixels with a new version are converted again.
  for (std::size_t i = 3; i < run.rgba.size(); i += 4) run.rgba[i] = 255;
  ++run.version;
  EXPECT_EQ(drawn(run, {1, 1, 1, 1}), (std::array<int, 4>{255, 255, 255, 255}));

  // The same id at another size (a text drawn again larger) is converted again too.
  Image larger(8, 4);
  larger.id = run.id;
  larger.version = run.version;
  for (std::size_t i = 0; i < larger.rgba.size(); i += 4) larger.rgba[i + 1] = 200, larger.rgba[i + 3] = 255;
  EXPECT_EQ(drawn(larger, {1, 1, 1, 1}), (std::array<int, 4>{0, 200, 0, 255}));
  EXPECT_EQ(r.Textures().Count(), 1u);

  // A text that changes is a new picture; the old copy goes once it has not been drawn for a while.
  Image other(4, 2);
  std::fill(other.rgba.begin(), other.rgba.end(), 255);
  drawn(other, {1, 1, 1, 1});
  EXPECT_EQ(r.Textures().Count(), 2u);
  for (std::uint64_t i = 0; i <= SoftwareTextureCache::kEvictAfterFrames; ++i) drawn(other, {1, 1, 1, 1});
  EXPECT_EQ(r.Textures().Count(), 1u);
}

TEST_F(SoftwareFastPathTest, BadSourceRectanglesReadTheBorderTexels) {
  // NaN or far-off source coordinates read texels at the picture's border, never outside it.
  const Image img = TestPicture();
  for (const PxRect source : {PxRect{std::nanf(""), 0, 1, 1}, PxRect{-1e30f, 1e30f, 1e30f, -1e30f}, PxRect{5, 5, 2, 2}}) {
    for (const float angle : {0.0f, 0.3f}) {
      const Placement p{"bad source", {{20, 20}, 20, 20, angle, source}, {1, 1, 1, 1}};
      EXPECT_EQ(Draw(img, p, true, {0, 0, 0, 1}), Draw(img, p, false, {0, 0, 0, 1})) << source.x;
    }
  }
  // Beyond the top-right corner of the picture: its top-right texel everywhere.
  SoftwareRenderer r(32, 32);
  r.BeginFrame({0, 0, 0, 1});
  r.DrawImage(img, {{16, 16}, 20, 20, 0, {5, 5, 2, 2}});
  const std::uint8_t* t = img.Pixel(11, 0);
  for (const int x : {8, 16, 24}) EXPECT_NEAR(Probe(r.Target(), x, x)[0], t[0] * t[3] / 255.0, 1.0);
}

TEST_F(SoftwareFastPathTest, VectorBlendsMatchThePortableOnes) {
  // The portable code draws on processors without SSE2; both must give the same bytes.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto texel = [&](std::uint8_t* t) {
    t[3] = static_cast<std::uint8_t>(byte(rng) < 40 ? 0 : (byte(rng) < 60 ? 255 : byte(rng)));
    for (int c = 0; c < 3; ++c) t[c] = static_cast<std::uint8_t>(byte(rng) * t[3] / 255);  // premultiplied
  };
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    std::uint8_t t[4][4];
    for (auto& one : t) texel(one);
    const raster::TexelTint m = raster::TexelTint::Of(unit(rng), unit(rng), unit(rng), unit(rng)).Scaled(unit(rng) < 0.5f ? 1.0f : unit(rng));
    const float wx = unit(rng) < 0.2f ? 0.0f : unit(rng), wy = unit(rng) < 0.2f ? 0.0f : unit(rng);
    std::uint8_t target[4];
    for (auto& c : target) c = static_cast<std::uint8_t>(byte(rng));
    if (i % 3 != 0) target[3] = 255;  // mostly opaque targets, as in a frame
    std::uint8_t a[4], b[4], c[4], d[4];
    std::memcpy(a, target, 4);
    std::memcpy(b, target, 4);
    std::memcpy(c, target, 4);
    std::memcpy(d, target, 4);
    raster::BlendBilinear(a, t[0], t[1], t[2], t[3], wx, wy, m);
    if ((t[0][3] | t[1][3] | t[2][3] | t[3][3]) != 0) raster::portable::BlendBilinear(b, t[0], t[1], t[2], t[3], wx, wy, m);
    raster::BlendTexel(c, t[0], m);
    raster::portable::BlendTexel(d, t[0], m);
    ASSERT_EQ(0, std::memcmp(a, b, 4)) << "bilinear, case " << i;
    ASSERT_EQ(0, std::memcmp(c, d, 4)) << "texel, case " << i;
    compared += std::memcmp(a, target, 4) != 0;
  }
  EXPECT_GT(compared, 10000);  // most cases changed the target, so the comparison means something
}

}  // namespace
}  // namespace qe
