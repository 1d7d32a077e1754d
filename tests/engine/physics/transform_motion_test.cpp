#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_test_util.h"

namespace qe::test {
namespace {

using Log = ContactLog;

/// Rings turning about the origin, each carrying dots, as the game builds them.
class TurningRings : public PhysicsScene {
 protected:
  GameObject& Ring(const std::string& name) { return engine.CreateGameObject(name); }
  GameObject& DotOn(GameObject& ring, const std::string& name, float ringRadius, float degrees) {
    const float a = degrees * kDeg2Rad;
    GameObject& dot = Circle(name, {}, 0.4f, true, &ring.transform());
    dot.transform().SetLocalPosition({ringRadius * std::cos(a), ringRadius * std::sin(a), 0});
    return dot;
  }
  /// Notices of the dot named `who` over `steps` steps while both rings turn.
  Log Turn(GameObject& r1, float deg1, GameObject& r2, float deg2, int steps, const std::string& who) {
    Log mine;
    for (int i = 0; i < steps; ++i) {
      r1.transform().SetLocalEulerZ(r1.transform().localEulerZ() + deg1);
      r2.transform().SetLocalEulerZ(r2.transform().localEulerZ() + deg2);
      for (const std::string& line : StepLog())
        if (line.rfind(who + ":", 0) == 0) mine.push_back(line);
    }
    return mine;
  }
};

TEST_F(TurningRings, ParentTurnMovesTheDotAlongItsArc) {
  GameObject& inner = Ring("inner");
  GameObject& outer = Ring("outer");
  GameObject& dot = DotOn(inner, "d1", 3, 0);
  DotOn(outer, "d2", 3.6f, 90);  // 0.6 outside the inner ring, at the top
  inner.transform().SetLocalEulerZ(50);
  Step();
  EXPECT_NEAR(Col(dot).worldCircle().centre.x, 3 * std::cos(50 * kDeg2Rad), 1e-5f);
  // 80 degrees in one step: the chord stays 1.3 from d2, the arc passes 0.6 from it.
  inner.transform().SetLocalEulerZ(130);
  EXPECT_EQ(StepLog(), (Log{"d1:CollisionEnter:d2", "d2:CollisionEnter:d1"}));
}

TEST_F(TurningRings, NeighbouringRingsMeetOncePerPassAndCloseRingsNever) {
  struct Case {
    float outerRadius;
    int enters;
  };
  for (const Case c : {Case{3.6f, 1}, Case{3.79f, 1}, Case{3.81f, 0}}) {
    SCOPED_TRACE(c.outerRadius);
    GameObject& inner = Ring("inner");
    GameObject& outer = Ring("outer");
    DotOn(inner, "d1", 3, 0);
    DotOn(outer, "d2", c.outerRadius, 180);
    Step();
    // Turning apart at 7 degrees a step: they pass each other once in 360 / 7 steps.
    const Log got = Turn(inner, 4, outer, -3, 50, "d1");
    EXPECT_EQ(std::count(got.begin(), got.end(), "d1:CollisionEnter:d2"), c.enters);
    EXPECT_EQ(std::count(got.begin(), got.end(), "d1:CollisionExit:d2"), c.enters);
    engine.Destroy(inner);
    engine.Destroy(outer);
    Step();
  }
}

TEST_F(TurningRings, ATurnOfHalfARevolutionOrMoreIsSweptTheWayItWent) {
  // Between two steps the inner ring turns in changes of under half a revolution each (as
  // frames animate it) that add up to `turn`; the dot on it meets the outer ring's dot
  // only where the turn really took it, also past half a revolution and a whole one.
  struct Case {
    float turn;         ///< degrees, the sum of `changes` equal changes
    int changes;
    float otherAngle;   ///< where the outer ring's dot stands
    bool touches;
  };
  const Case cases[] = {
      {200, 2, 90, true},    // the long way round, counter-clockwise
      {200, 2, 300, false},  // the short way (clockwise) would pass it
      {-200, 2, 270, true},
      {-200, 2, 60, false},
      {360, 4, 90, true},    // back where it started, having passed everything
      {360, 4, 180, true},
      {400, 4, 120, true},
      {100, 1, 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.turn) + " past " + std::to_string(c.otherAngle));
    GameObject& inner = Ring("inner");
    GameObject& outer = Ring("outer");
    DotOn(inner, "d1", 3, 0);
    DotOn(outer, "d2", 3.6f, c.otherAngle);
    Step();
    for (int k = 1; k <= c.changes; ++k) inner.transform().SetLocalEulerZ(c.turn * k / c.changes);
    const Log got = StepLog();
    EXPECT_EQ(std::count(got.begin(), got.end(), "d1:CollisionEnter:d2"), c.touches ? 1 : 0);
    engine.Destroy(inner);
    engine.Destroy(outer);
    Step();
  }
}

TEST_F(TurningRings, LandingOnATurningRingIsNotATurn) {
  // A dot re-parented onto a ring that has turned far keeps its world place: no arc.
  GameObject& ring = Ring("ring");
  ring.transform().SetLocalEulerZ(170);
  GameObject& shot = Circle("shot", {0, -4});
  Circle("near", {0.9f, -3.2f}, 0.4f, false);  // beside the last bit of flight
  Step();
  shot.transform().SetPosition({0, -3, 0});
  shot.transform().SetParent(&ring.transform(), true);
  EXPECT_EQ(StepLog(), Log{});
  EXPECT_EQ(StepLog(), Log{});
}

TEST_F(PhysicsScene, WorldRadiusAndCentreFollowScaleRotationAndOffset) {
  struct Case {
    Vec3 parentScale;
    float parentAngle;
    Vec2 offset;
    float radius;
    Vec2 centre;
  };
  const Case cases[] = {
      {{1, 1, 1}, 0, {0, 0}, 0.4f, {1, 0}},
      {{2, 2, 1}, 0, {0, 0}, 0.8f, {2, 0}},
      {{2, 0.5f, 1}, 0, {0, 0}, 0.8f, {2, 0}},   // the larger axis
      {{-3, 1, 1}, 0, {0, 0}, 1.2f, {-3, 0}},    // mirrored
      {{1, 1, 1}, 90, {0, 0}, 0.4f, {0, 1}},     // turned parent
      {{1, 1, 1}, 90, {0.5f, 0}, 0.4f, {0, 1.5f}},  // offset turns with it
      {{2, 2, 1}, 0, {0.5f, 0}, 0.8f, {3, 0}},   // and scales with it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Vec3(c.centre).ToString());
    GameObject& parent = engine.CreateGameObject("p");
    parent.transform().SetLocalScale(c.parentScale);
    parent.transform().SetLocalEulerZ(c.parentAngle);
    GameObject& o = engine.CreateGameObject("o", &parent.transform());
    o.transform().SetLocalPosition({1, 0, 0});
    auto& col = o.AddComponent<CircleCollider2D>(0.4f);
    col.SetOffset(c.offset);
    const WorldCircle w = col.worldCircle();
    EXPECT_NEAR(w.radius, c.radius, 1e-5f);
    EXPECT_NEAR(w.centre.x, c.centre.x, 1e-5f);
    EXPECT_NEAR(w.centre.y, c.centre.y, 1e-5f);
    engine.Destroy(parent);
    Step();
  }
}

TEST_F(PhysicsScene, ScaledColliderTouchesWhereTheUnscaledOneWouldNot) {
  GameObject& big = Circle("big", {0, 0});
  Circle("other", {1.1f, 0}, 0.4f, false);
  EXPECT_EQ(StepLog(), Log{});  // 0.8 apart at most, 1.1 between centres
  big.transform().SetLocalScale({2, 2, 1});  // now 0.8 + 0.4
  EXPECT_EQ(StepLog(), (Log{"big:CollisionEnter:other", "other:CollisionEnter:big"}));
}

}  // namespace
}  // namespace qe::test
