#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_test_util.h"

namespace qe::test {
namespace {

using Log = ContactLog;

class Contacts : public PhysicsScene {};

TEST_F(Contacts, FastCircleIsCaughtBetweenStepsAlthoughBothEndsAreClear) {
  GameObject& rest = Circle("rest", {0, 0}, 0.4f, /*moving=*/false);
  GameObject& shot = Circle("shot", {-1, 0});
  EXPECT_EQ(StepLog(), Log{});  // first step: no motion yet, 1 apart
  shot.transform().SetPosition({1, 0, 0});  // 2 units in one step, clear of `rest` at both ends
  EXPECT_EQ(StepLog(), (Log{"rest:CollisionEnter:shot", "shot:CollisionEnter:rest"}));
  EXPECT_TRUE(physics.IsTouching(Col(rest), Col(shot)));
  shot.transform().SetPosition({3, 0, 0});
  EXPECT_EQ(StepLog(), (Log{"rest:CollisionExit:shot", "shot:CollisionExit:rest"}));
  EXPECT_FALSE(physics.IsTouching(Col(rest), Col(shot)));
}

TEST_F(Contacts, NoticesCarryWhenAndWhereTheCirclesFirstTouched) {
  // 4 units in one step towards a resting circle at x = 2: the 0.4 circles touch when
  // the centres are 0.8 apart, at x = 1.2, a third of the way through the step.
  GameObject& rest = Circle("rest", {2, 0.3f}, 0.4f, /*moving=*/false);
  GameObject& shot = Circle("shot", {0, 0});
  Step();
  shot.transform().SetPosition({4, 0, 0});
  ASSERT_EQ(StepLog(), (Log{"rest:CollisionEnter:shot", "shot:CollisionEnter:rest"}));
  const float touchX = 2 - std::sqrt(0.8f * 0.8f - 0.3f * 0.3f);
  const Contact2D& s = Rec(shot).lastContact;
  EXPECT_NEAR(s.time, touchX / 4, 1e-4f);
  EXPECT_NEAR(s.centre.x, touchX, 1e-4f);
  EXPECT_NEAR(s.centre.y, 0, 1e-5f);
  EXPECT_NEAR(s.otherCentre.x, 2, 1e-5f);
  EXPECT_NEAR(Distance(s.point, s.centre), 0.4f, 1e-4f);
  EXPECT_NEAR(Distance(s.point, s.otherCentre), 0.4f, 1e-3f);
  // The other side hears the same moment from its own point of view.
  const Contact2D& r = Rec(rest).lastContact;
  EXPECT_EQ(r.time, s.time);
  EXPECT_EQ(r.centre, s.otherCentre);
  EXPECT_EQ(r.otherCentre, s.centre);
}

TEST_F(Contacts, NearMissesAreNotContacts) {
  // Passing by at 0.81 between centres of two 0.4 circles, or stopping just short.
  struct Case {
    Vec2 from, to;
    bool touches;
  };
  const Case cases[] = {
      {{-1, 0.81f}, {1, 0.81f}, false}, {{-1, -0.81f}, {1, -0.81f}, false}, {{-3, 0}, {-0.82f, 0}, false},
      {{-1, 0.79f}, {1, 0.79f}, true},  {{0.6f, 2}, {0.6f, -2}, true},     {{-3, 0}, {-0.79f, 0}, true},
  };
  GameObject& rest = Circle("rest", {0, 0}, 0.4f, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(Vec3(c.from).ToString() + " -> " + Vec3(c.to).ToString());
    GameObject& shot = Circle("shot", c.from);
    Step();
    shot.transform().SetPosition(Vec3(c.to));
    const Log got = StepLog();
    EXPECT_EQ(std::count(got.begin(), got.end(), "shot:CollisionEnter:rest"), c.touches ? 1 : 0);
    engine.Destroy(shot);
    Step();
  }
  (void)rest;
}

TEST_F(Contacts, EnterOnceThenStayEveryStepThenExitOnce) {
  Circle("rest", {0, 0}, 0.4f, false);
  GameObject& mover = Circle("mover", {-2, 0});
  Log kinds;
  for (int i = 0; i <= 14; ++i) {
    mover.transform().SetPosition({-2.f + 0.3f * static_cast<float>(i), 0, 0});
    for (const std::string& line : StepLog())
      if (line.rfind("mover:", 0) == 0) kinds.push_back(line.substr(6));
  }
  // Touching while the centres are within 0.8: x from -0.8 ... 0.8 is reached on the
  // sweeps ending at -0.8 (first overlap on the way) through the one leaving 0.7.
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), "CollisionEnter:rest");
  EXPECT_EQ(kinds.back(), "CollisionExit:rest");
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "CollisionEnter:rest"), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "CollisionExit:rest"), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "CollisionStay:rest"), static_cast<long>(kinds.size()) - 2);
  EXPECT_GE(kinds.size(), 5u);
  // Resting in contact keeps sending Stay.
  mover.transform().SetPosition({0.5f, 0, 0});
  StepLog();
  EXPECT_EQ(StepLog(), (Log{"rest:CollisionStay:mover", "mover:CollisionStay:rest"}));
  EXPECT_EQ(StepLog(), (Log{"rest:CollisionStay:mover", "mover:CollisionStay:rest"}));
}

TEST_F(Contacts, TriggerWhenEitherIsATriggerAndBothObjectsAreTold) {
  struct Case {
    bool aTrigger, bTrigger;
    const char* kind;
  };
  for (const Case& c : {Case{false, false, "Collision"}, Case{true, false, "Trigger"}, Case{false, true, "Trigger"},
                        Case{true, true, "Trigger"}}) {
    SCOPED_TRACE(std::string(c.kind) + (c.aTrigger ? " a" : "") + (c.bTrigger ? " b" : ""));
    GameObject& a = Circle("a", {0, 0});
    GameObject& b = Circle("b", {0.5f, 0});
    Col(a).SetIsTrigger(c.aTrigger);
    Col(b).SetIsTrigger(c.bTrigger);
    const std::string k = c.kind;
    EXPECT_EQ(StepLog(), (Log{"a:" + k + "Enter:b", "b:" + k + "Enter:a"}));
    EXPECT_EQ(StepLog(), (Log{"a:" + k + "Stay:b", "b:" + k + "Stay:a"}));
    engine.Destroy(a);
    engine.Destroy(b);
    Step();
  }
}

TEST_F(Contacts, EveryEnabledComponentOfTheObjectIsToldWithTheOtherCollider) {
  GameObject& a = Circle("a", {0, 0});
  GameObject& b = Circle("b", {0.5f, 0});
  Log second;
  auto& extra = a.AddComponent<ContactRecorder>(&second);
  auto& off = a.AddComponent<ContactRecorder>(&second);
  off.SetEnabled(false);
  Collider2D* seen = nullptr;
  extra.onNotice = [&](const std::string&, Collider2D& other) { seen = &other; };
  Step();
  EXPECT_EQ(second, Log{"a:CollisionEnter:b"});
  EXPECT_EQ(seen, &Col(b));
}

TEST_F(Contacts, TurningTheTriggerFlagMidContactEndsOneKindAndStartsTheOther) {
  GameObject& a = Circle("a", {0, 0});
  Circle("b", {0.5f, 0});
  Step();
  Col(a).SetIsTrigger(true);
  EXPECT_EQ(StepLog(), (Log{"a:CollisionExit:b", "b:CollisionExit:a", "a:TriggerEnter:b", "b:TriggerEnter:a"}));
}

TEST_F(Contacts, DisabledCollidersAndInactiveObjectsAreNotReported) {
  GameObject& rest = Circle("rest", {0, 0}, 0.4f, false);
  GameObject& off = Circle("off", {0.3f, 0});
  Col(off).SetEnabled(false);
  GameObject& holder = engine.CreateGameObject("holder");
  Circle("hidden", {-0.3f, 0}, 0.4f, true, &holder.transform());
  holder.SetActive(false);
  EXPECT_EQ(StepLog(), Log{});
  EXPECT_EQ(physics.colliderCount(), 1);
  EXPECT_EQ(physics.OverlapCircle({0, 0}, 0.1f), &Col(rest));

  // Switched on, they start touching from where they are.
  Col(off).SetEnabled(true);
  holder.SetActive(true);
  EXPECT_EQ(StepLog(), (Log{"rest:CollisionEnter:off", "off:CollisionEnter:rest", "rest:CollisionEnter:hidden",
                            "hidden:CollisionEnter:rest", "off:CollisionEnter:hidden", "hidden:CollisionEnter:off"}));
}

TEST_F(Contacts, SwitchingOffEndsTheContactWithExitAndOnAgainIsANewContact) {
  GameObject& a = Circle("a", {0, 0});
  GameObject& b = Circle("b", {0.5f, 0});
  Step();
  Col(b).SetEnabled(false);
  EXPECT_EQ(StepLog(), (Log{"a:CollisionExit:b", "b:CollisionExit:a"}));
  EXPECT_EQ(StepLog(), Log{});
  Col(b).SetEnabled(true);
  EXPECT_EQ(StepLog(), (Log{"a:CollisionEnter:b", "b:CollisionEnter:a"}));
  // An object switched off: only the side still active hears about it.
  b.SetActive(false);
  EXPECT_EQ(StepLog(), Log{"a:CollisionExit:b"});
  // Off and on again between two steps is still a new contact.
  b.SetActive(true);
  Step();
  Col(a).SetEnabled(false);
  Col(a).SetEnabled(true);
  EXPECT_EQ(StepLog(), (Log{"a:CollisionExit:b", "b:CollisionExit:a", "b:CollisionEnter:a", "a:CollisionEnter:b"}));
}

TEST_F(Contacts, BothSidesHearOfAContactEvenWhenTheFirstHandlerSwitchesBothColliders) {
  // The game's fail check: the first dot to hear switches both colliders off.
  GameObject& a = Circle("a", {0, 0});
  Circle("b", {0.5f, 0});
  Rec(a).onNotice = [&](const std::string&, Collider2D& other) {
    Col(a).SetEnabled(false);
    other.SetEnabled(false);
  };
  EXPECT_EQ(StepLog(), (Log{"a:CollisionEnter:b", "b:CollisionEnter:a"}));
  EXPECT_EQ(physics.colliderCount(), 0);
}

TEST_F(Contacts, HandlersMayDestroyDeactivateOrAddColliders) {
  GameObject& a = Circle("a", {0, 0});
  GameObject& b = Circle("b", {0.5f, 0});
  GameObject& c = Circle("c", {-0.5f, 0});
  GameObject& d = Circle("d", {5, 0});
  // a's first notice destroys b, switches c off and starts a new circle on top of a.
  bool once = false;
  Rec(a).onNotice = [&](const std::string&, Collider2D&) {
    if (once) return;
    once = true;
    engine.Destroy(b);
    c.SetActive(false);
    Circle("late", {0, 0});
  };
  Rec(d).onNotice = [&](const std::string&, Collider2D&) { ADD_FAILURE() << "d touches nothing"; };
  const Log first = StepLog();
  // a heard of both contacts, b (destroyed) and c (inactive) of neither.
  EXPECT_EQ(first, (Log{"a:CollisionEnter:b", "a:CollisionEnter:c"}));
  // c went inactive, so only a hears that contact end; b is gone without notices.
  const Log second = StepLog();
  EXPECT_EQ(second, (Log{"a:CollisionExit:c", "a:CollisionEnter:late", "late:CollisionEnter:a"}));
  EXPECT_FALSE(engine.IsAlive(&b));
  EXPECT_EQ(physics.contactCount(), 1);
}

TEST_F(Contacts, SceneUnloadedByAHandlerDropsTheRestOfTheStep) {
  // Deleting the colliders in the middle of delivery must not touch them afterwards.
  engine.RegisterScene("empty", [](Engine&) {});
  GameObject& a = Circle("a", {0, 0});
  Circle("b", {0.5f, 0});
  Circle("c", {-0.5f, 0});
  Rec(a).onNotice = [&](const std::string&, Collider2D&) { engine.LoadSceneNow("empty"); };
  EXPECT_EQ(StepLog(), Log{"a:CollisionEnter:b"});
  EXPECT_EQ(physics.colliderCount(), 0);
  EXPECT_EQ(physics.contactCount(), 0);
  EXPECT_EQ(StepLog(), Log{});
}

TEST_F(Contacts, StaticCollidersOnlyMeetWhenOneOfThemMoves) {
  Circle("p1", {0, -5}, 0.4f, false);
  Circle("p2", {0.5f, -5}, 0.4f, false);
  EXPECT_EQ(StepLog(), Log{});  // placed overlapping and left there: never a contact
  EXPECT_EQ(StepLog(), Log{});

  Circle("s1", {0, 0}, 0.4f, false);
  GameObject& s2 = Circle("s2", {3, 0}, 0.4f, false);
  Step();
  s2.transform().SetPosition({0.5f, 0, 0});  // a static collider moved onto another one
  EXPECT_EQ(StepLog(), (Log{"s1:CollisionEnter:s2", "s2:CollisionEnter:s1"}));
  EXPECT_EQ(StepLog(), (Log{"s1:CollisionStay:s2", "s2:CollisionStay:s1"}));
  s2.transform().SetPosition({3, 0, 0});
  EXPECT_EQ(StepLog(), (Log{"s1:CollisionStay:s2", "s2:CollisionStay:s1"}));  // touched as it left
  EXPECT_EQ(StepLog(), (Log{"s1:CollisionExit:s2", "s2:CollisionExit:s1"}));
  EXPECT_EQ(StepLog(), Log{});

  // A Static body counts as static; a kinematic one is tested resting or not.
  Circle("k", {0, 3});
  GameObject& ks = Circle("ks", {0.5f, 3});
  ks.GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Static);
  GameObject& ss = Circle("ss", {0, 6});
  Circle("ss2", {0.5f, 6}, 0.4f, false);
  ss.GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Static);
  EXPECT_EQ(StepLog(), (Log{"k:CollisionEnter:ks", "ks:CollisionEnter:k"}));
}

TEST_F(Contacts, CollidersSwitchedOnBeforeTheSystemExistedAreAdopted) {
  Engine other;
  ContactLog otherLog;
  for (const char* name : {"x", "y"}) {
    GameObject& o = other.CreateGameObject(name);
    o.AddComponent<CircleCollider2D>(0.4f);
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<ContactRecorder>(&otherLog);
  }
  other.Find("y")->transform().SetPosition({0.5f, 0, 0});
  PhysicsSystem& late = other.AddSystem<PhysicsSystem>();
  other.Frame(0.02);
  EXPECT_EQ(late.colliderCount(), 2);
  EXPECT_EQ(otherLog, (Log{"x:CollisionEnter:y", "y:CollisionEnter:x"}));
}

TEST_F(Contacts, CopiesOfATemplateTakePart) {
  GameObject& tmpl = engine.CreateTemplate("dot");
  tmpl.AddComponent<CircleCollider2D>(0.4f).SetIsTrigger(true);
  tmpl.AddComponent<Rigidbody2D>();
  tmpl.AddComponent<ContactRecorder>(&log);
  EXPECT_EQ(physics.colliderCount(), 0);
  GameObject& one = engine.Instantiate(tmpl);
  GameObject& two = engine.Instantiate(tmpl);
  two.transform().SetPosition({0.6f, 0, 0});
  EXPECT_EQ(physics.colliderCount(), 2);
  EXPECT_TRUE(Col(one).isTrigger());
  EXPECT_EQ(StepLog(), (Log{"dot:TriggerEnter:dot", "dot:TriggerEnter:dot"}));
}

}  // namespace
}  // namespace qe::test
