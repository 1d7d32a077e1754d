/*
 * Draws small scenes through a camera into a software render target and checks single pixels,
 * which covers sprite placement, sorting order and lines under a turned parent. It also runs a
 * particle burst to its end. Draw renders the world directly without advancing a frame, so changes
 * to objects between two draws show up in the second.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_system.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/render/software_renderer.h"

namespace {

struct GraphicsFixture : ::testing::Test {
  qe::Engine engine;
  qe::GraphicsSystem& gfx = engine.AddSystem<qe::GraphicsSystem>();
  qe::SoftwareRenderer target{100, 200};
  qe::Camera& cam = engine.CreateGameObject("Main Camera").AddComponent<qe::Camera>();

  // orthographicSize is half the visible height, so 20 units fill the 200 pixel rows.
  GraphicsFixture() { cam.orthographicSize = 10; }  // 10 px per world unit
  // Rows of the target count from the top, so y is flipped to match world space: 0 from the bottom
  // is row 199.
  const std::uint8_t* Pixel(int x, int yFromBottom) { return target.Target().Pixel(x, 199 - yFromBottom); }
  void Draw() {
    target.BeginFrame({0, 0, 0, 1});
    gfx.RenderWorld(target);
    target.EndFrame();
  }
};

TEST_F(GraphicsFixture, SpriteDrawnThroughCameraAtWorldPosition) {
  auto& dot = engine.CreateGameObject("Dot");
  auto& sr = dot.AddComponent<qe::SpriteRenderer>();
  sr.color = qe::Color(1, 0, 0);
  dot.transform().SetPosition({2, 3, 0});  // 20 px right, 30 px up of the centre
  Draw();
  EXPECT_EQ(Pixel(70, 130)[0], 255);
  EXPECT_EQ(Pixel(50, 100)[0], 0);
  dot.SetActive(false);  // inactive objects are not drawn
  Draw();
  EXPECT_EQ(Pixel(70, 130)[0], 0);
  EXPECT_NEAR(sr.boundsSize().x, 1.0f, 1e-6);
}

TEST_F(GraphicsFixture, SortingOrderPutsHigherOnTop) {
  auto& a = engine.CreateGameObject("A").AddComponent<qe::SpriteRenderer>();
  auto& b = engine.CreateGameObject("B").AddComponent<qe::SpriteRenderer>();
  a.color = qe::Color(1, 0, 0);
  b.color = qe::Color(0, 0, 1);
  // Both sprites cover the centre, so only this raised order decides which colour is seen there.
  a.sortingOrder = 5;
  Draw();
  EXPECT_EQ(Pixel(50, 100)[0], 255);
  EXPECT_EQ(Pixel(50, 100)[2], 0);
}

TEST_F(GraphicsFixture, LineFollowsTurningParentAndParticlesReportStop) {
  auto& ring = engine.CreateGameObject("Ring");
  auto& line = ring.AddComponent<qe::LineRenderer>();
  line.points = {{0, 0, 0}, {4, 0, 0}};
  line.startWidth = 0.5f;
  ring.transform().SetEulerZ(90);  // the line now points up
  Draw();
  // The line is 4 units or 40 px long, so turned upwards from the centre it covers y = 130.
  // Unturned, it would have covered (80, 100), which must now be empty.
  EXPECT_GT(Pixel(50, 130)[0], 200);
  EXPECT_EQ(Pixel(80, 100)[0], 0);

  auto& burst = engine.CreateGameObject("PS").AddComponent<qe::ParticleSystem>();
  int stopped = 0;
  burst.onStopped = [&] { ++stopped; };
  EXPECT_TRUE(burst.isPlaying());
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_TRUE(burst.isStopped());
  // The burst plays without being started, ends within one second and reports its stop a single
  // time.
  EXPECT_EQ(stopped, 1);
}

}  // namespace
