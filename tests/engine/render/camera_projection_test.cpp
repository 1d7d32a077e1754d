/*
 * Checks the mapping between world units and screen pixels, both with y up. The size given to the
 * camera is half the visible height, the width follows from the screen's shape, and the camera
 * position lands on the screen centre. Expected values are worked out by hand or compared with the
 * inverse and the matrix form.
 */
#include "engine/render/camera_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qe {
namespace {

TEST(CameraProjectionTest, MapsViewToScreen) {
  const CameraProjection cam({0, 0}, 5.0f, {1080, 1920});
  // 1920 px over 2 * 5 units gives 192 px per unit; half the width is then 540 / 192 = 2.8125.
  EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 192.0f);
  EXPECT_FLOAT_EQ(cam.HalfHeight(), 5.0f);
  EXPECT_FLOAT_EQ(cam.HalfWidth(), 2.8125f);
  const PxPoint centre = cam.WorldToPixel({0, 0});
  EXPECT_FLOAT_EQ(centre.x, 540.0f);
  EXPECT_FLOAT_EQ(centre.y, 960.0f);
  const PxPoint corner = cam.WorldToPixel({-2.8125f, -5.0f});
  EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
  EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
  const PxPoint top = cam.WorldToPixel({0, 5});  // y up in both spaces
  EXPECT_FLOAT_EQ(top.y, 1920.0f);
}

TEST(CameraProjectionTest, CameraPositionLandsOnScreenCentre) {
  const CameraProjection cam({-50, 3}, 20.0f, {800, 600});
  const PxPoint p = cam.WorldToPixel({-50, 3});
  EXPECT_FLOAT_EQ(p.x, 400.0f);
  EXPECT_FLOAT_EQ(p.y, 300.0f);
  const PxPoint right = cam.WorldToPixel({-49, 3});
  EXPECT_FLOAT_EQ(right.x - p.x, 15.0f);  // 600 px over 40 units
}

TEST(CameraProjectionTest, RoundTripsAndAgreesWithItsTransform) {
  struct Case {
    WorldPoint pos;
    float size;
    PxSize screen;
  };
  const Case cases[] = {{{0, 0}, 5, {1080, 1920}}, {{-50, 0}, 20, {1080, 1920}}, {{3.5f, -7}, 0.75f, {2560, 1440}}, {{0, 0}, 12, {1, 1}}};
  const WorldPoint points[] = {{0, 0}, {1.25f, -3}, {-100, 42}, {7, 7}};
  for (const Case& c : cases) {
    const CameraProjection cam(c.pos, c.size, c.screen);
    const Affine2 t = cam.WorldToPixelTransform();
    for (const WorldPoint w : points) {
      const PxPoint px = cam.WorldToPixel(w);
      const WorldPoint back = cam.PixelToWorld(px);
      EXPECT_NEAR(back.x, w.x, 1e-3f);
      EXPECT_NEAR(back.y, w.y, 1e-3f);
      const PxPoint viaT = t.Apply({w.x, w.y});
      // Wider tolerance than for the world round trip, as these are pixel values that can run into
      // the thousands.
      EXPECT_NEAR(viaT.x, px.x, 1e-2f);
      EXPECT_NEAR(viaT.y, px.y, 1e-2f);
    }
  }
}

TEST(CameraProjectionTest, DegenerateInputStaysInvertible) {
  // Zero, negative and infinite sizes, together with an unusable screen, must still give a
  // positive scale, or PixelToWorld could not divide by it.
  for (const float size : {0.0f, -4.0f, std::numeric_limits<float>::infinity()}) {
    const CameraProjection cam({1, 2}, size, {0, -5});
    const WorldPoint back = cam.PixelToWorld(cam.WorldToPixel({1.5f, 2.5f}));
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y)) << size;
    EXPECT_GT(cam.PixelsPerUnit(), 0.0f);
  }
}

}  // namespace
}  // namespace qe
