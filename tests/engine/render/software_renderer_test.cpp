#include "engine/render/software_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/render/pixel_probe.h"

namespace qe {
namespace {

using test::ChannelSum;
using test::Probe;

constexpr RColor kBlack{0, 0, 0, 1};
constexpr RColor kWhite{1, 1, 1, 1};
constexpr RColor kRed{1, 0, 0, 1};

class SoftwareRendererTest : public ::testing::Test {
 protected:
  SoftwareRendererTest() : r(64, 64) {
    SetLogToStderr(false);
    r.BeginFrame(kBlack);
  }
  ~SoftwareRendererTest() override { SetLogToStderr(true); }
  int Red(int x, int yUp) { return Probe(r.Target(), x, yUp)[0]; }
  SoftwareRenderer r;
};

TEST_F(SoftwareRendererTest, TargetHasRequestedSizeAndClearColour) {
  SoftwareRenderer odd(7, 3);
  odd.BeginFrame({0.2f, 0.4f, 0.6f, 1.0f});
  const Image img = odd.ReadPixels();
  ASSERT_EQ(img.width, 7);
  ASSERT_EQ(img.height, 3);
  EXPECT_EQ(odd.Size(), (PxSize{7, 3}));
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(Probe(img, x, y), (std::array<int, 4>{51, 102, 153, 255}));
  }
  EXPECT_NE(img.id, odd.Target().id);  // a screenshot is a picture of its own
}

TEST_F(SoftwareRendererTest, DiscCoverageAtCentreEdgeAndOutside) {
  // Centre on a pixel centre so that pixel (32 + k, 32) lies exactly k pixels away.
  r.DrawDisc({32.5f, 32.5f}, 10.0f, kWhite);
  struct Case {
    int x;
    int expected;
  };
  const Case cases[] = {{32, 255}, {41, 255}, {42, 128}, {43, 0}, {23, 255}, {22, 128}, {21, 0}};
  for (const Case& c : cases) EXPECT_NEAR(Red(c.x, 32), c.expected, 1) << "x=" << c.x;
  EXPECT_NEAR(Red(32, 42), 128, 1);  // the same along y
  EXPECT_EQ(Red(0, 0), 0);
}

TEST_F(SoftwareRendererTest, DiscCoverageAddsUpToItsArea) {
  // The 1 px linear feather adds pi/12 px^2 to every disc; below half a pixel the disc
  // keeps a half-pixel shape and fades with its area.
  for (const float radius : {0.25f, 1.3f, 7.7f, 20.0f}) {
    r.BeginFrame(kBlack);
    r.DrawDisc({31.2f, 30.7f}, radius, kWhite);
    const double rr = std::max(radius, 0.5f);
    const double fade = radius < 0.5f ? 4.0 * radius * radius : 1.0;
    const double expected = std::numbers::pi * (rr * rr + 1.0 / 12.0) * fade;
    EXPECT_NEAR(ChannelSum(r.Target(), 0), expected, 0.01 * expected + 0.02) << "radius " << radius;
  }
}

TEST_F(SoftwareRendererTest, DiscBatchMatchesSingleDiscs) {
  const std::vector<DiscInstance> discs = {{{10, 10}, 4, kRed}, {{40, 20}, 6, {0, 1, 0, 0.5f}}, {{30, 50}, 2.5f, kWhite}};
  r.DrawDiscs(discs);
  const Image batch = r.ReadPixels();
  r.BeginFrame(kBlack);
  for (const DiscInstance& d : discs) r.DrawDisc(d.center, d.radius, d.color);
  EXPECT_EQ(batch.rgba, r.Target().rgba);
}

TEST_F(SoftwareRendererTest, ReadPixelsPutsBottomLeftOriginInLastRow) {
  r.FillRect({0, 0, 1, 1}, kRed);
  const Image img = r.ReadPixels();
  EXPECT_EQ(img.Pixel(0, 63)[0], 255);  // last row, first column
  EXPECT_EQ(img.Pixel(0, 0)[0], 0);
  r.FillRect({63, 63, 1, 1}, {0, 1, 0, 1});  // top-right pixel lands in the first row
  EXPECT_EQ(r.ReadPixels().Pixel(63, 0)[1], 255);
}

TEST_F(SoftwareRendererTest, FractionalRectangleEdgesAreCovered) {
  r.FillRect({10.25f, 20.0f, 5.5f, 3.0f}, kWhite);
  EXPECT_NEAR(Red(10, 21), 191, 1);  // 3/4 of the pixel
  EXPECT_EQ(Red(11, 21), 255);
  EXPECT_NEAR(Red(15, 21), 191, 1);
  EXPECT_EQ(Red(16, 21), 0);
  EXPECT_EQ(Red(12, 23), 0);
  EXPECT_NEAR(ChannelSum(r.Target(), 0), 5.5 * 3.0, 0.02);
}

TEST_F(SoftwareRendererTest, RotatedRectangleTurnsCounterClockwise) {
  // 30 x 4 turned a quarter turn stands upright.
  r.FillRect({17, 30, 30, 4}, kWhite, std::numbers::pi_v<float> / 2);
  EXPECT_EQ(Red(31, 45), 255);
  EXPECT_EQ(Red(31, 18), 255);
  EXPECT_EQ(Red(45, 31), 0);
  EXPECT_NEAR(ChannelSum(r.Target(), 0), 120.0, 1.0);
  // An eighth of a turn: the corner (the rect's far end) moves up and to the right.
  r.BeginFrame(kBlack);
  r.FillRect({22, 30, 20, 4}, kWhite, std::numbers::pi_v<float> / 4);
  EXPECT_EQ(Red(38, 38), 255);
  EXPECT_EQ(Red(38, 26), 0);
}

TEST_F(SoftwareRendererTest, AlphaBlendsSourceOverStraightAlpha) {
  r.BeginFrame({0, 0, 1, 1});
  r.FillRect({0, 0, 8, 8}, {1, 0, 0, 0.5f});
  EXPECT_EQ(Probe(r.Target(), 4, 4)[0], 128);
  EXPECT_EQ(Probe(r.Target(), 4, 4)[2], 128);
  EXPECT_EQ(Probe(r.Target(), 4, 4)[3], 255);

  // Onto a transparent target the colour stays unpremultiplied and alpha accumulates.
  r.BeginFrame({0, 0, 0, 0});
  r.FillRect({0, 0, 8, 8}, {1, 0, 0, 0.5f});
  EXPECT_EQ(Probe(r.Target(), 4, 4), (std::array<int, 4>{255, 0, 0, 128}));
  r.FillRect({0, 0, 8, 8}, {1, 0, 0, 0.5f});
  EXPECT_EQ(Probe(r.Target(), 4, 4), (std::array<int, 4>{255, 0, 0, 192}));
  r.FillRect({0, 0, 8, 8}, {0, 0, 1, 0.0f});  // fully transparent draws leave it alone
  EXPECT_EQ(Probe(r.Target(), 4, 4), (std::array<int, 4>{255, 0, 0, 192}));
}

TEST_F(SoftwareRendererTest, ClipRestrictsEveryPrimitiveAndNests) {
  r.PushClip({10, 10, 20, 20});
  r.FillRect({0, 0, 64, 64}, kRed);
  EXPECT_EQ(Red(9, 15), 0);
  EXPECT_EQ(Red(10, 15), 255);
  EXPECT_EQ(Red(29, 29), 255);
  EXPECT_EQ(Red(30, 29), 0);
  EXPECT_EQ(Red(15, 30), 0);

  r.PushClip({20, 0, 40, 15});  // intersects with the outer clip: x 20..30, y 10..15
  r.BeginFrame(kBlack);          // a new frame drops all clips
  EXPECT_FALSE(r.CurrentClip().has_value());
  r.PushClip({10, 10, 20, 20});
  r.PushClip({20, 0, 40, 15});
  r.DrawDisc({32, 32}, 40, kWhite);
  const PxPoint line[] = {{0, 12}, {64, 12}};
  r.DrawLineStrip(line, 3, kWhite, false);
  EXPECT_EQ(Red(20, 10), 255);
  EXPECT_EQ(Red(29, 14), 255);
  EXPECT_EQ(Red(19, 12), 0);
  EXPECT_EQ(Red(25, 15), 0);
  EXPECT_EQ(Red(30, 12), 0);
  r.PopClip();
  r.FillRect({0, 0, 64, 64}, kRed);
  EXPECT_EQ(Red(15, 25), 255);
  EXPECT_EQ(Red(35, 25), 0);
  r.PopClip();
  r.FillRect({0, 0, 64, 64}, kRed);
  EXPECT_EQ(Red(40, 40), 255);
}

TEST_F(SoftwareRendererTest, LineCoverageAcrossMatchesWidth) {
  for (const float width : {0.5f, 1.0f, 2.5f, 6.0f, 11.0f}) {
    r.BeginFrame(kBlack);
    const PxPoint line[] = {{8, 32.3f}, {56, 32.3f}};
    r.DrawLineStrip(line, width, kWhite, false);
    double column = 0;
    for (int y = 0; y < 64; ++y) column += Red(30, y) / 255.0;
    EXPECT_NEAR(column, width, 0.03) << "width " << width;
  }
  // A 6 px line centred on y = 32 covers rows 29..34 fully and stops square at its ends.
  r.BeginFrame(kBlack);
  const PxPoint line[] = {{8, 32}, {56, 32}};
  r.DrawLineStrip(line, 6, kWhite, false);
  EXPECT_EQ(Red(30, 29), 255);
  EXPECT_EQ(Red(30, 34), 255);
  EXPECT_EQ(Red(30, 28), 0);
  EXPECT_EQ(Red(30, 35), 0);
  EXPECT_EQ(Red(8, 32), 255);
  EXPECT_EQ(Red(7, 32), 0);
  EXPECT_EQ(Red(55, 32), 255);
  EXPECT_EQ(Red(56, 32), 0);
}

TEST_F(SoftwareRendererTest, TranslucentStripBlendsJoinsOnce) {
  const PxPoint square[] = {{12, 12}, {52, 12}, {52, 52}, {12, 52}};
  r.DrawLineStrip(square, 4, {1, 1, 1, 0.5f}, true);
  const int mid = Red(32, 12);
  EXPECT_NEAR(mid, 128, 1);
  EXPECT_EQ(Red(12, 12), mid);  // corners where two segments overlap
  EXPECT_EQ(Red(52, 52), mid);
  EXPECT_EQ(Red(12, 32), mid);
  EXPECT_EQ(Red(32, 32), 0);
  // Round joins: the outer corner of a 4 px line is rounded, not square.
  EXPECT_EQ(Red(9, 9), 0);
}

TEST_F(SoftwareRendererTest, SpriteIsSampledUprightAndTinted) {
  Image img(1, 2);  // top row red, bottom row green
  img.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  r.DrawImage(img, {{32, 32}, 20, 40}, kWhite);
  EXPECT_EQ(Probe(r.Target(), 32, 50), (std::array<int, 4>{255, 0, 0, 255}));
  EXPECT_EQ(Probe(r.Target(), 32, 14), (std::array<int, 4>{0, 255, 0, 255}));
  const auto middle = Probe(r.Target(), 32, 32);  // bilinear blend between the two
  EXPECT_NEAR(middle[0], 128, 8);
  EXPECT_NEAR(middle[1], 128, 8);

  r.BeginFrame(kBlack);
  r.DrawImage(img, {{32, 32}, 20, 40, std::numbers::pi_v<float>}, kWhite);  // upside down
  EXPECT_EQ(Probe(r.Target(), 32, 50)[1], 255);

  Image white(2, 2);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  r.BeginFrame(kBlack);
  r.DrawImage(white, {{32, 32}, 10, 10}, {1.0f, 0.5f, 0.0f, 1.0f});
  EXPECT_EQ(Probe(r.Target(), 32, 32), (std::array<int, 4>{255, 128, 0, 255}));
  r.DrawImage(white, {{32, 32}, 10, 10}, {0.0f, 0.0f, 1.0f, 0.5f});
  EXPECT_EQ(Probe(r.Target(), 32, 32), (std::array<int, 4>{128, 64, 128, 255}));
}

TEST_F(SoftwareRendererTest, TransparentTexelsDoNotDarkenEdges) {
  Image img(2, 1);  // opaque white next to transparent black
  img.rgba = {255, 255, 255, 255, 0, 0, 0, 0};
  r.BeginFrame({1, 1, 1, 1});
  r.DrawImage(img, {{32, 32}, 40, 10}, kWhite);
  for (int x = 12; x < 52; ++x) EXPECT_EQ(Red(x, 32), 255) << x;
}

TEST_F(SoftwareRendererTest, TextRunSitsOnItsBottomLeftCorner) {
  Image run(6, 3);
  for (int i = 0; i < 18; ++i) run.rgba[i * 4 + 0] = run.rgba[i * 4 + 1] = run.rgba[i * 4 + 2] = 255;
  for (int i = 0; i < 18; ++i) run.rgba[i * 4 + 3] = 255;
  r.DrawTextRun(run, {10, 20}, {0, 1, 0, 1});
  EXPECT_EQ(Probe(r.Target(), 10, 20)[1], 255);
  EXPECT_EQ(Probe(r.Target(), 15, 22)[1], 255);
  EXPECT_EQ(Probe(r.Target(), 16, 22)[1], 0);
  EXPECT_EQ(Probe(r.Target(), 10, 23)[1], 0);
  EXPECT_EQ(Probe(r.Target(), 9, 20)[1], 0);
  const Image whole = r.ReadPixels();
  r.BeginFrame(kBlack);
  r.DrawTextRun(run, {10.4f, 19.6f}, {0, 1, 0, 1});  // snapped to (10, 20), not blurred
  EXPECT_EQ(r.Target().rgba, whole.rgba);
}

TEST_F(SoftwareRendererTest, TransformStackMovesAndScalesShapes) {
  r.PushTransform(Affine2::Translation(20, 10));
  r.PushTransform(Affine2::Scale(2, 2));
  r.DrawDisc({5.25f, 5.25f}, 3, kWhite);  // lands at (30.5, 20.5), radius 6
  EXPECT_EQ(Red(30, 20), 255);
  EXPECT_EQ(Red(35, 20), 255);
  EXPECT_NEAR(Red(36, 20), 128, 1);
  EXPECT_EQ(Red(37, 20), 0);
  const PxPoint line[] = {{0, 20}, {10, 20}};  // y = 50 after both transforms, 4 px wide
  r.DrawLineStrip(line, 2, kWhite, false);
  EXPECT_EQ(Red(30, 48), 255);
  EXPECT_EQ(Red(30, 51), 255);
  EXPECT_EQ(Red(30, 52), 0);
  r.PopTransform();
  r.PopTransform();
  r.PopTransform();  // unbalanced pops are reported and ignored
  EXPECT_TRUE(r.CurrentTransform().IsIdentity());
}

TEST_F(SoftwareRendererTest, BadInputIsSkippedAndReported) {
  std::vector<std::string> lines;
  const int sink = AddLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  const float nan = std::nanf("");
  const std::vector<DiscInstance> discs = {{{10, 10}, 3, kRed}, {{nan, 5}, 3, kRed}, {{50, 50}, 3, kRed}};
  r.DrawDiscs(discs);
  EXPECT_EQ(Red(10, 10), 255);  // the good ones are still drawn
  EXPECT_EQ(Red(50, 50), 255);
  const PxPoint bad[] = {{0, 0}, {INFINITY, 3}};
  r.DrawLineStrip(bad, 2, kRed, false);
  r.FillRect({1e30f, 1e30f, 1e30f, 1e30f}, kRed, 0.3f);
  r.DrawDisc({32, 32}, 1e20f, {0, 1, 0, 1});  // huge but finite covers everything
  EXPECT_EQ(Probe(r.Target(), 0, 63)[1], 255);
  r.FillRect({5, 5, -3, 4}, kRed);  // negative sizes draw nothing
  r.FillRect({40, 0, 8, 8}, {nan, 0.5f, 0, 1});  // a NaN channel counts as 0
  EXPECT_EQ(Probe(r.Target(), 44, 4), (std::array<int, 4>{0, 128, 0, 255}));
  r.PopClip();
  RemoveLogSink(sink);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find("non-finite"), std::string::npos);
  EXPECT_NE(lines.back().find("PopClip"), std::string::npos);
}

TEST_F(SoftwareRendererTest, TargetVersionAdvancesPerFrame) {
  const auto before = r.Target().version;
  r.EndFrame();
  EXPECT_EQ(r.Target().version, before + 1);
  r.Resize(10, 5);
  EXPECT_EQ(r.Size(), (PxSize{10, 5}));
  EXPECT_EQ(Probe(r.Target(), 9, 4)[3], 0);
}

}  // namespace
}  // namespace qe
