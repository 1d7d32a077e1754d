#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_util.h"

namespace qe::test {
namespace {

class Queries : public PhysicsScene {
 protected:
  void SetUp() override {
    a = &Col(Circle("a", {0, 0}, 0.5f, false));
    b = &Col(Circle("b", {3, 0}, 0.5f));
    trig = &Col(Circle("trig", {1.2f, 0}, 0.5f));
    trig->SetIsTrigger(true);
    off = &Col(Circle("off", {0, 0}, 1.0f));
    off->SetEnabled(false);
  }
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  Collider2D* trig = nullptr;
  Collider2D* off = nullptr;
};

TEST_F(Queries, OverlapCircle) {
  EXPECT_EQ(physics.OverlapCircle({0.2f, 0}, 0.1f), a);
  EXPECT_EQ(physics.OverlapCircle({2, 0}, 0.1f), nullptr);
  EXPECT_EQ(physics.OverlapCircle({2.5f, 0}, 0), b);  // edges touching count
  // Both overlap; the deeper one wins unless ignored or a trigger left out.
  EXPECT_EQ(physics.OverlapCircle({0.7f, 0}, 0.3f), trig);
  EXPECT_EQ(physics.OverlapCircle({0.7f, 0}, 0.3f, trig), a);
  EXPECT_EQ(physics.OverlapCircle({0.7f, 0}, 0.3f, nullptr, false), a);
  EXPECT_EQ(physics.OverlapCircleAll({1.5f, 0}, 1.0f), (std::vector<Collider2D*>{a, b, trig}));
  EXPECT_EQ(physics.OverlapCircleAll({1.5f, 0}, 1.0f, b, false), (std::vector<Collider2D*>{a}));
  // Positions are read now, without waiting for a step.
  b->transform().SetPosition({10, 0, 0});
  EXPECT_EQ(physics.OverlapCircle({10, 0.2f}, 0.1f), b);
}

TEST_F(Queries, CircleCastFindsTheFirstColliderOnThePath) {
  // From the left along the axis: trig comes first, unless triggers are left out.
  const CastHit2D hit = physics.CircleCast({-3, 0}, {5, 0}, 0.25f, nullptr, false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, a);
  EXPECT_NEAR(hit.distance, 2.25f, 1e-5f);
  EXPECT_NEAR(hit.fraction, 2.25f / 8.f, 1e-6f);
  EXPECT_NEAR(hit.centroid.x, -0.75f, 1e-5f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-5f);
  EXPECT_EQ(physics.CircleCast({-3, 0}, {5, 0}, 0.25f, a, false).collider, b);
  EXPECT_EQ(physics.CircleCast({1.2f, 2}, {1.2f, -2}, 0.1f).collider, trig);

  // A clear path, one that stops short, and one that starts inside.
  EXPECT_FALSE(physics.CircleCast({-3, 1}, {5, 1}, 0.4f));
  EXPECT_FALSE(physics.CircleCast({-3, 0}, {-1, 0}, 0.4f));
  const CastHit2D inside = physics.CircleCast({0.1f, 0}, {0.1f, -5}, 0.1f, nullptr, false);
  EXPECT_EQ(inside.collider, a);
  EXPECT_EQ(inside.fraction, 0.f);
  EXPECT_NEAR(inside.normal.x, 1, 1e-5f);
  // The path of a shot up the middle of a ring of dots: clear once a dot moves aside.
  EXPECT_EQ(physics.CircleCast({0, -5}, {0, 5}, 0.4f, nullptr, false).collider, a);
  a->transform().SetPosition({0.95f, 0, 0});
  EXPECT_FALSE(physics.CircleCast({0, -5}, {0, 5}, 0.4f, nullptr, false));
}

}  // namespace
}  // namespace qe::test
