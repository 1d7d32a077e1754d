/*
 * Checks the order of composition, the inverse and the mean scale of 2D transforms by following
 * one point there and back.
 */
#include "engine/render/affine2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qe {
namespace {

TEST(Affine2Test, ComposesRightToLeftAndInverts) {
  const Affine2 t = Affine2::Translation(10, 5) * Affine2::Rotation(std::numbers::pi_v<float> / 2) * Affine2::Scale(2, 3);
  const PxPoint p = t.Apply({1, 1});  // scale -> (2, 3), quarter turn -> (-3, 2), move -> (7, 7)
  EXPECT_NEAR(p.x, 7.0f, 1e-5f);
  EXPECT_NEAR(p.y, 7.0f, 1e-5f);
  const PxPoint back = t.Inverse().Apply(p);
  EXPECT_NEAR(back.x, 1.0f, 1e-5f);
  EXPECT_NEAR(back.y, 1.0f, 1e-5f);
  // The geometric mean of both scales: sqrt(2 * 3).
  EXPECT_NEAR(t.UniformScale(), std::sqrt(6.0f), 1e-5f);
  // A zero scale cannot be undone, so Inverse falls back to identity.
  EXPECT_TRUE(Affine2::Scale(0, 1).Inverse().IsIdentity());
}

}  // namespace
}  // namespace qe
