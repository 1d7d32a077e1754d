#include "engine/render/aa_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/software_renderer.h"
#include "tests/engine/render/pixel_probe.h"

namespace qe {
namespace {

/// Alpha of the mesh at every pixel centre of a w x h target (rows from the bottom),
/// the way a GPU interpolates vertex colours. A pixel on an edge shared by two
/// triangles takes the first one, as a GPU's fill rule would draw it once.
std::vector<float> RasteriseAlpha(const AaMesh& mesh, int w, int h) {
  std::vector<float> out(static_cast<std::size_t>(w) * h, 0.0f);
  std::vector<char> written(out.size(), 0);
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    const MeshVertex& a = v[idx[t]];
    const MeshVertex& b = v[idx[t + 1]];
    const MeshVertex& c = v[idx[t + 2]];
    const float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (b.pos.y - a.pos.y) * (c.pos.x - a.pos.x);
    if (std::fabs(area) < 1e-9f) continue;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float wa = ((b.pos.x - px) * (c.pos.y - py) - (b.pos.y - py) * (c.pos.x - px)) / area;
        const float wb = ((c.pos.x - px) * (a.pos.y - py) - (c.pos.y - py) * (a.pos.x - px)) / area;
        const float wc = 1.0f - wa - wb;
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (wa < 0 || wb < 0 || wc < 0 || written[i]) continue;
        out[i] = wa * a.color.a + wb * b.color.a + wc * c.color.a;
        written[i] = 1;
      }
    }
  }
  return out;
}

/// Largest difference between the mesh's alpha and the software backend's coverage.
float MaxDifference(const AaMesh& mesh, const SoftwareRenderer& soft) {
  const PxSize s = soft.Size();
  const std::vector<float> alpha = RasteriseAlpha(mesh, s.width, s.height);
  float worst = 0.0f;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const float coverage = test::Probe(soft.Target(), x, y)[0] / 255.0f;
      worst = std::max(worst, std::fabs(coverage - alpha[static_cast<std::size_t>(y) * s.width + x]));
    }
  }
  return worst;
}

class AaMeshTest : public ::testing::Test {
 protected:
  AaMeshTest() : soft(48, 48) { soft.BeginFrame({0, 0, 0, 1}); }
  SoftwareRenderer soft;
  AaMesh mesh;
};

// The mesh backends and the software backend must give the same picture, edges included.
TEST_F(AaMeshTest, DiscMatchesSoftwareCoverage) {
  for (const float radius : {0.3f, 2.0f, 9.6f, 20.0f}) {
    soft.BeginFrame({0, 0, 0, 1});
    mesh.Clear();
    soft.DrawDisc({23.3f, 24.1f}, radius, {1, 1, 1, 1});
    mesh.AddDisc({{23.3f, 24.1f}, radius, {1, 1, 1, 1}});
    EXPECT_LT(MaxDifference(mesh, soft), 0.1f) << "radius " << radius;
  }
}

TEST_F(AaMeshTest, ClosedRingMatchesSoftwareCoverage) {
  std::vector<PxPoint> ring;
  for (int i = 0; i < 64; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * i / 64;
    ring.push_back({24 + 16 * std::cos(a), 24 + 16 * std::sin(a)});
  }
  soft.DrawLineStrip(ring, 3.0f, {1, 1, 1, 1}, true);
  mesh.AddLineStrip(ring, 3.0f, {1, 1, 1, 1}, true);
  EXPECT_LT(MaxDifference(mesh, soft), 0.1f);
}

TEST_F(AaMeshTest, OpenStripHasSquareFeatheredEnds) {
  const PxPoint line[] = {{8, 20}, {40, 20}, {40, 38}};
  soft.DrawLineStrip(line, 4.0f, {1, 1, 1, 1}, false);
  mesh.AddLineStrip(line, 4.0f, {1, 1, 1, 1}, false);
  // The mitred corner and the round join differ only in the corner's outer pixels.
  const std::vector<float> alpha = RasteriseAlpha(mesh, 48, 48);
  auto at = [&](int x, int y) { return alpha[static_cast<std::size_t>(y) * 48 + x]; };
  EXPECT_NEAR(at(8, 20), 1.0f, 0.01f);
  EXPECT_NEAR(at(7, 20), 0.0f, 0.01f);
  EXPECT_NEAR(at(20, 21), 1.0f, 0.01f);
  EXPECT_NEAR(at(20, 22), 0.0f, 0.01f);
  EXPECT_NEAR(at(40, 37), 1.0f, 0.01f);
  EXPECT_NEAR(at(40, 38), 0.0f, 0.01f);
  EXPECT_NEAR(at(41, 19), 1.0f, 0.01f);  // inside the corner
}

TEST_F(AaMeshTest, RotatedQuadMatchesSoftwareCoverage) {
  soft.FillRect({10, 18, 28, 12}, {1, 1, 1, 1}, 0.4f);
  // The same corners the base renderer computes.
  const float c = std::cos(0.4f), s = std::sin(0.4f);
  const PxPoint ax{c * 14, s * 14}, ay{-s * 6, c * 6};
  const PxQuad q{{{24 - ax.x - ay.x, 24 - ax.y - ay.y},
                  {24 + ax.x - ay.x, 24 + ax.y - ay.y},
                  {24 + ax.x + ay.x, 24 + ax.y + ay.y},
                  {24 - ax.x + ay.x, 24 - ax.y + ay.y}}};
  mesh.AddQuad(q, {0, 0, 1, 1}, {1, 1, 1, 1});
  EXPECT_LT(MaxDifference(mesh, soft), 0.15f);
}

TEST_F(AaMeshTest, QuadUvsCoverTheSourceWithVDown) {
  const PxQuad q{{{10, 10}, {30, 10}, {30, 20}, {10, 20}}};
  mesh.AddQuad(q, {0.5f, 0.0f, 0.5f, 0.5f}, {1, 1, 1, 1});  // the bottom-right quarter
  for (const MeshVertex& v : mesh.Vertices()) {
    EXPECT_GE(v.uv.x, 0.5f);
    EXPECT_LE(v.uv.x, 1.0f);
    EXPECT_GE(v.uv.y, 0.5f);  // the bottom half of a picture stored top to bottom
    EXPECT_LE(v.uv.y, 1.0f);
    if (v.pos.y > 19.0f && v.pos.y < 20.0f) {
      EXPECT_NEAR(v.uv.y, 0.5f + 0.5f * 0.5f / 10.0f, 1e-4f);
    }
  }
}

TEST(AaMeshSegmentsTest, OutlineStaysCloseToTheCircle) {
  for (const float r : {0.5f, 4.0f, 30.0f, 300.0f, 5000.0f}) {
    const int n = AaMesh::DiscSegments(r);
    EXPECT_GE(n, 8);
    EXPECT_LE(n, 512);
    if (n < 512) {
      EXPECT_LE(r * (1 - std::cos(std::numbers::pi_v<float> / n)), 0.2f) << r;
    }
  }
}

}  // namespace
}  // namespace qe
