// Rings: closed strips that trace a circle are drawn as the annulus itself. The circle
// must be recognised only where the strip really is one, the coverage must follow the
// distance to the circle, and the picture must stay that of the segment path up to the
// chords' distance from the arc.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/software_raster.h"
#include "engine/render/software_renderer.h"
#include "tests/engine/render/pixel_probe.h"

namespace qe {
namespace {

constexpr RColor kBack{0.1f, 0.12f, 0.2f, 1};

/// `count` points on a circle `turns` times round, the way the game's rings make them
/// (the last point repeats the first).
std::vector<PxPoint> Circle(PxPoint c, float r, int count, float turns = 1, float startDegrees = 2) {
  std::vector<PxPoint> pts;
  for (int i = 0; i < count; ++i) {
    const float a = (startDegrees + 360.f * turns * i / (count - 1)) * std::numbers::pi_v<float> / 180.f;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

TEST(SoftwareRing, OnlyAStripThatGoesRoundACircleIsOne) {
  const PxPoint c{150.3f, 140.7f};
  const auto ring = Circle(c, 100, 181);
  const auto found = raster::CircleOfStrip(ring, true);
  ASSERT_TRUE(found);
  EXPECT_NEAR(found->cx, c.x, 1e-3);
  EXPECT_NEAR(found->cy, c.y, 1e-3);
  EXPECT_NEAR(found->radius, 100, 1e-3);

  std::vector<PxPoint> reversed(ring.rbegin(), ring.rend());
  EXPECT_TRUE(raster::CircleOfStrip(reversed, true)) << "clockwise";
  EXPECT_TRUE(raster::CircleOfStrip(Circle(c, 100, 361, 2), true)) << "twice round";

  std::vector<PxPoint> bumped = ring;
  bumped[50].x += 0.5f;
  std::vector<PxPoint> back = ring;
  std::swap(back[20], back[21]);
  const struct {
    const char* name;
    std::vector<PxPoint> points;
    bool closed;
  } notRings[] = {
      {"open", ring, false},
      {"an arc, closed by its chord", Circle(c, 100, 91, 0.5f), true},
      {"a point off the circle", bumped, true},
      {"a step backwards", back, true},
      {"chords too far from the arc (12 sides)", Circle(c, 100, 13), true},
      {"a square", {{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}, {50, 0}, {50, 50}, {0, 50}}, true},
      {"too few points", Circle(c, 100, 6), true},
  };
  for (const auto& t : notRings) EXPECT_FALSE(raster::CircleOfStrip(t.points, t.closed)) << t.name;
}

TEST(SoftwareRing, CoverageFollowsTheDistanceToTheCircle) {
  SoftwareRenderer r(300, 300);
  r.BeginFrame({0, 0, 0, 1});
  const PxPoint c{150.25f, 149.6f};
  const float radius = 100, width = 6;
  r.DrawLineStrip(Circle(c, radius, 181), width, {1, 1, 1, 1}, true);
  r.EndFrame();
  int checked = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 300; ++x) {
      const float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
      const float expected = std::clamp(width / 2 + 0.5f - std::fabs(d - radius), 0.f, 1.f) * 255;
      ASSERT_NEAR(test::Probe(r.Target(), x, y)[0], expected, 1.01) << x << "," << y;
      checked += expected > 0;
    }
  }
  EXPECT_GT(checked, 3000);
}

TEST(SoftwareRing, TheAnnulusIsTheSegmentPathUpToTheChordsSag) {
  // Translucent, thin and wide rings, one half off the target, one under a clip.
  struct Case {
    const char* name;
    PxPoint c;
    float radius, width;
    RColor color;
    bool clip;
  } cases[] = {
      {"game ring", {160.4f, 150.2f}, 120, 5, {0.3f, 0.6f, 1, 0.95f}, false},
      {"hairline", {160, 150}, 90, 0.6f, {1, 1, 1, 1}, false},
      {"wide", {150, 160}, 60, 30, {1, 0.5f, 0.2f, 0.7f}, false},
      {"half off the target", {300, 150}, 100, 8, {1, 1, 1, 1}, false},
      {"clipped", {160, 150}, 80, 7, {0.9f, 0.9f, 0.2f, 1}, true},
  };
  for (const Case& t : cases) {
    Image pictures[2];
    for (int analytic = 0; analytic < 2; ++analytic) {
      SoftwareRenderer r(320, 300);
      r.SetAnalyticRings(analytic == 1);
      r.BeginFrame(kBack);
      if (t.clip) r.PushClip({100, 90, 120, 130});
      r.DrawLineStrip(Circle(t.c, t.radius, 181), t.width, t.color, true);
      if (t.clip) r.PopClip();
      r.EndFrame();
      pictures[analytic] = r.Target();
    }
    // 2-degree chords sag t.radius * (1 - cos 1°) below the arc: about 0.02 px here.
    int worst = 0;
    for (std::size_t i = 0; i < pictures[0].rgba.size(); ++i)
      worst = std::max(worst, std::abs(int(pictures[0].rgba[i]) - int(pictures[1].rgba[i])));
    EXPECT_LE(worst, 8) << t.name;
    EXPECT_GT(worst, 0) << t.name << ": both pictures came from one path";
    if (t.clip) {
      int drawnOutside = 0, drawnInside = 0;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 320; ++x) {
          const bool inside = x >= 100 && x < 220 && y >= 90 && y < 220;
          const bool drawn = test::Probe(pictures[1], x, y)[0] != 26;  // the background's red
          (inside ? drawnInside : drawnOutside) += drawn;
        }
      EXPECT_EQ(drawnOutside, 0);
      EXPECT_GT(drawnInside, 100);
    }
  }
}

}  // namespace
}  // namespace qe
