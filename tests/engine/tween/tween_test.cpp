/*
 * Checks tweens end to end by stepping a real engine at a fixed 60 frames a second and reading
 * values, callback counts and handle states afterwards. A test starts tweens either with the
 * shortcuts on the fixture's transform or through a getter and setter on a local float, advances
 * time with the fixture's frame helpers, then compares with hand-worked numbers or with the curve
 * function itself. Callbacks and setters hold references to test locals, so no frame may run a
 * tween after the locals it uses are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace qe {
namespace {

using TweenTest = TweenFixture;

/// A plain float driven through a getter and a setter, as a scene component would be.
struct Value {
  float v = 0;
  // Both lambdas capture `this`, so the Value must neither move nor die while the tween can still
  // be stepped. The handle is returned so that a test can chain settings onto it.
  Tween To(TweenSystem& s, float end, float duration) {
    return s.To([this] { return v; }, [this](float x) { v = x; }, end, duration);
  }
};

TEST_F(TweenTest, MoveReachesItsTargetAtTheDurationOnTheDefaultCurve) {
  tr.SetPosition({1, 1, 0});
  int completed = 0;
  // A counter rather than a flag, so that a second completion after the end would show.
  Tween t = DOMove(tr, {5, -3, 0}, 1.f).OnComplete([&] { ++completed; });
  EXPECT_EQ(tr.position(), Vec3(1, 1, 0)) << "nothing moves before the first frame";

  Run(0.5);  // default Out-Quad: 0.75 of the way at half time
  // Out-Quad at half time is 1 - 0.5 * 0.5 = 0.75, so x has gone from 1 to 4 and y from 1 to -2.
  EXPECT_NEAR(tr.position().x, 1 + 4 * 0.75f, 1e-3);
  EXPECT_NEAR(tr.position().y, 1 - 4 * 0.75f, 1e-3);
  EXPECT_TRUE(t.IsActive());

  Run(0.5);
  EXPECT_EQ(tr.position(), Vec3(5, -3, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  Run(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Each pass plays its tween to the end before `val` goes out of scope, so no later frame writes to
// a dead float.
TEST_F(TweenTest, EveryCurveOfTheEnumerationShapesTheTween) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    Value val;
    val.To(tweens, 1.f, 1.f).SetEase(e);
    for (float at : {0.25f, 0.5f, 0.75f}) {
      Run(0.25);
      EXPECT_NEAR(val.v, EvaluateEase(e, at), 2e-4);
    }
    Run(0.25);
    // Compared with the curve's own value at 1, not with a literal 1, so the test assumes nothing
    // about where a curve ends.
    EXPECT_NEAR(val.v, EvaluateEase(e, 1.f), 1e-6);
  }
}

// The expected values come from the curve function given the same arguments. This proves that both
// parameters are passed on, not that the curve's formula is right.
TEST_F(TweenTest, CurveParametersReachTheCurve) {
  Value back, flash;
  back.To(tweens, 1.f, 1.f).SetEase(Ease::OutBack, 3.f);
  flash.To(tweens, 1.f, 1.f).SetEase(Ease::Flash, 4.f, 0.5f);
  Run(0.5);
  EXPECT_NEAR(back.v, EvaluateEase(Ease::OutBack, 0.5f, 3.f), 2e-4);
  EXPECT_NEAR(flash.v, EvaluateEase(Ease::Flash, 0.5f, 4.f, 0.5f), 2e-4);
}

TEST_F(TweenTest, LoopModes) {
  struct Case {
    LoopType type;
    Ease ease;
    float at025, at125, at225, end;
  };
  // Samples lie a quarter into cycles one, two and three. A mirrored In-Quad is at 0.75 in its
  // second cycle, so it gives 0.75 * 0.75 = 0.5625; flipping the value instead would give 1 -
  // 0.0625 = 0.9375. Incremental starts its third cycle at 2, hence 2.25.
  const Case cases[] = {
      {LoopType::Restart, Ease::Linear, 0.25f, 0.25f, 0.25f, 1.f},
      {LoopType::Yoyo, Ease::Linear, 0.25f, 0.75f, 0.25f, 1.f},
      {LoopType::Yoyo, Ease::InQuad, 0.0625f, 0.5625f, 0.0625f, 1.f},  // backwards is the mirror in time
      {LoopType::Incremental, Ease::Linear, 0.25f, 1.25f, 2.25f, 3.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LoopTypeName(c.type));
    Value val;
    int steps = 0, completes = 0;
    Tween t = val.To(tweens, 1.f, 1.f).SetEase(c.ease).SetLoops(3, c.type);
    t.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    Run(0.25);
    EXPECT_NEAR(val.v, c.at025, 1e-4);
    Run(1);
    EXPECT_NEAR(val.v, c.at125, 1e-4);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Run(1);
    EXPECT_NEAR(val.v, c.at225, 1e-4);
    // This goes a quarter second past the end at 3 s, so the value must also hold after
    // completion. Yoyo ends at 1 because its third cycle runs forwards.
    Run(1);
    EXPECT_FLOAT_EQ(val.v, c.end);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, YoyoWithAnEvenCountEndsWhereItStarted) {
  tr.SetPosition({2, 0, 0});
  // Each cycle lasts 0.5 s: the first goes from 2 to 6 and the second comes back, so completing
  // must leave 2 and not jump to the target 6.
  DOMoveX(tr, 6, 0.5f).SetLoops(2, LoopType::Yoyo);
  Run(0.5);
  EXPECT_FLOAT_EQ(tr.position().x, 6);
  Run(0.5);
  EXPECT_FLOAT_EQ(tr.position().x, 2);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Value val;
  int steps = 0;
  bool completed = false;
  Tween t = val.To(tweens, 1.f, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  t.OnStepComplete([&] { ++steps; }).OnComplete([&] { completed = true; });
  Run(10);
  // 10 s of 0.25 s cycles make 40 steps, and each cycle adds 1 to the value.
  EXPECT_EQ(steps, 40);
  EXPECT_NEAR(val.v, 40.f, 1e-3);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.IsPlaying());
  // A plain Kill leaves the value where it is and does not count as completion.
  t.Kill();
  Run(1);
  EXPECT_NEAR(val.v, 40.f, 1e-3);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, RotationToAnAbsoluteAnglePastAFullTurnStartsFromTheNormalisedAngle) {
  tr.SetEulerZ(370);  // reported as 10
  DORotate(tr, -400, 1.f).SetEase(Ease::Linear);
  Run(0.25);  // 10 - 410 / 4 = -92.5: the long way round, not the 50 degrees of the short way
  // The angle is read back in the range from 0 up to 360, so -92.5 shows as 267.5. In the same way
  // -195 shows as 165 at half time, and the final -400 as 320.
  EXPECT_NEAR(tr.eulerZ(), 267.5f, 1e-2);
  Run(0.25);
  EXPECT_NEAR(tr.eulerZ(), 165.f, 1e-2);
  Run(0.5);
  EXPECT_NEAR(tr.eulerZ(), 320.f, 1e-3);

  // Two whole turns end where they began but pass through every angle.
  tr.SetEulerZ(0);
  DORotate(tr, 720, 1.f).SetEase(Ease::Linear);
  Run(0.25);
  EXPECT_NEAR(tr.eulerZ(), 180.f, 1e-2);
  Run(0.75);
  // The end may read as just above 0 or just below 360. Adding one degree before normalising
  // brings both close to 1, where a plain comparison with 0 would fail for 359.9999.
  EXPECT_NEAR(NormalizeAngle(tr.eulerZ() + 1.f), 1.f, 1e-3);
}

TEST_F(TweenTest, IncrementalRotationAddsTheChangeEveryCycle) {
  Transform& child = engine.CreateGameObject("Child", &tr).transform();
  // The parent's turn separates local from world angles: three cycles of 90 give 270 locally and
  // 270 + 30 = 300 in the world.
  tr.SetEulerZ(30);
  DOLocalRotate(child, 90, 0.5f).SetLoops(3, LoopType::Incremental);
  Run(1.5);
  EXPECT_NEAR(child.localEulerZ(), 270.f, 1e-3);
  EXPECT_NEAR(child.eulerZ(), 300.f, 1e-3);
}

TEST_F(TweenTest, ShortcutsReachTheirEnds) {
  Transform& parent = tr;
  parent.SetPosition({10, 0, 0});
  Transform& c = engine.CreateGameObject("Child", &parent).transform();
  struct Case {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing; the
    // transform is passed in.
    Tween (*start)(Transform&);
    Vec3 (*read)(Transform&);
    Vec3 expected;
  };
  // The order of the rows matters: all of them move the same child, and each starts where the last
  // one ended. With the parent at x = 10, a world move to x = 4 leaves local x at -6, then the
  // local move to 4 puts world x at 14, which later rows still expect.
  const Case cases[] = {
      {"DOMove", [](Transform& t) { return DOMove(t, {1, 2, 3}, 0.5f); }, [](Transform& t) { return t.position(); }, {1, 2, 3}},
      {"DOLocalMove", [](Transform& t) { return DOLocalMove(t, {1, 2, 3}, 0.5f); }, [](Transform& t) { return t.localPosition(); }, {1, 2, 3}},
      {"DOMoveX world", [](Transform& t) { return DOMoveX(t, 4, 0.5f); }, [](Transform& t) { return t.position(); }, {4, 2, 3}},
      {"DOLocalMoveX", [](Transform& t) { return DOLocalMoveX(t, 4, 0.5f); }, [](Transform& t) { return t.position(); }, {14, 2, 3}},
      {"DOMoveY", [](Transform& t) { return DOMoveY(t, -5, 0.5f); }, [](Transform& t) { return t.position(); }, {14, -5, 3}},
      {"DOLocalMoveZ", [](Transform& t) { return DOLocalMoveZ(t, 7, 0.5f); }, [](Transform& t) { return t.localPosition(); }, {4, -5, 7}},
      {"DOMoveZ", [](Transform& t) { return DOMoveZ(t, 1, 0.5f); }, [](Transform& t) { return t.position(); }, {14, -5, 1}},
      {"DOLocalMoveY", [](Transform& t) { return DOLocalMoveY(t, 2, 0.5f); }, [](Transform& t) { return t.localPosition(); }, {4, 2, 1}},
      {"DOScale", [](Transform& t) { return DOScale(t, {2, 3, 1}, 0.5f); }, [](Transform& t) { return t.localScale(); }, {2, 3, 1}},
      {"DOScale uniform", [](Transform& t) { return DOScale(t, 0.5f, 0.5f); }, [](Transform& t) { return t.localScale(); }, {0.5f, 0.5f, 0.5f}},
  };
  c.SetLocalPosition({0, 2, 3});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.start(c);
    Run(0.5);
    const Vec3 got = k.read(c);
    EXPECT_NEAR(got.x, k.expected.x, 1e-4);
    EXPECT_NEAR(got.y, k.expected.y, 1e-4);
    EXPECT_NEAR(got.z, k.expected.z, 1e-4);
  }
}

TEST_F(TweenTest, SingleAxisMoveLeavesTheOtherAxesToOthers) {
  tr.SetPosition({0, 0, 0});
  DOMoveY(tr, 10, 1.f);
  Run(0.5);
  // Another writer changes x and z halfway. A tween that wrote back its whole starting vector
  // would undo this and end at (0, 10, 0).
  tr.SetPosition({3, tr.position().y, 1});
  Run(0.5);
  EXPECT_EQ(tr.position(), Vec3(3, 10, 1));
}

TEST_F(TweenTest, SnappingRoundsToWholeUnits) {
  // Linear over 60 frames is a sixth of a unit per frame, so without snapping the frames between
  // whole units would fail the check below.
  DOMoveX(tr, 10, 1.f, true).SetEase(Ease::Linear);
  for (int i = 0; i < 60; ++i) {
    engine.Frame(kDt);
    EXPECT_EQ(tr.position().x, std::round(tr.position().x));
  }
  EXPECT_EQ(tr.position().x, 10);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Value val;
  val.To(tweens, 10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25);
  val.v = 4;  // moved by someone else while the tween waits
  Run(0.25);
  EXPECT_FLOAT_EQ(val.v, 4);
  Run(0.5);
  // Halfway from 4 to 10 is 7. Had the start been read when the tween was made, it would be
  // halfway from 0, which is 5.
  EXPECT_NEAR(val.v, 7.f, 1e-3);
  Run(0.5);
  EXPECT_FLOAT_EQ(val.v, 10);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotRealTimeOnes) {
  Value scaled, real;
  scaled.To(tweens, 1.f, 1.f).SetEase(Ease::Linear);
  real.To(tweens, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  bool scaledCall = false, realCall = false;
  tweens.DelayedCall(0.5f, [&] { scaledCall = true; });
  // The last argument makes this call follow real time, as SetUpdate(true) does for the tween
  // above.
  DelayedCall(0.5f, [&] { realCall = true; }, true);
  engine.time().timeScale = 0;
  Run(0.5);
  EXPECT_EQ(scaled.v, 0.f);
  EXPECT_NEAR(real.v, 0.5f, 1e-4);
  EXPECT_FALSE(scaledCall);
  EXPECT_TRUE(realCall);

  engine.time().timeScale = 2;  // and a faster clock runs scaled tweens faster
  // A quarter second at double speed is 0.5 s of scaled time, just enough for the scaled call to
  // fall due. The frozen half second before it counts for nothing.
  Run(0.25);
  EXPECT_NEAR(scaled.v, 0.5f, 1e-4);
  EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  Tween d = tweens.DelayedCall(0.5f, [&] { ++calls; });
  // 29 frames are about 0.483 s and the 30th reaches 0.5 s, so the call must come on exactly that
  // frame.
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(d.IsActive());
  Run(1);
  EXPECT_EQ(calls, 1);

  Tween cancelled = tweens.DelayedCall(0.1f, [&] { ++calls; });
  cancelled.Kill();
  Run(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, KillByTargetKillsOnlyThatTargetsTweens) {
  GameObject& other = engine.CreateGameObject("Other");
  DOMoveX(tr, 5, 1.f);
  DOScale(tr, 2.f, 1.f);
  Tween keep = DOMoveX(other.transform(), 5, 1.f);
  Value val;
  int completes = 0;
  // The target is only an address to match against, so a plain float holder can serve as one.
  Tween byAddress = val.To(tweens, 1.f, 1.f).SetTarget(&val).OnComplete([&] { ++completes; });
  Run(0.25);
  const Vec3 frozen = tr.position();

  EXPECT_EQ(DOKill(tr), 2);
  EXPECT_EQ(tweens.Kill(&val, true), 1) << "complete: jumps to the end and calls OnComplete";
  EXPECT_FLOAT_EQ(val.v, 1.f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(byAddress.IsActive());
  Run(0.5);
  EXPECT_EQ(tr.position(), frozen);
  EXPECT_TRUE(keep.IsActive());
  EXPECT_EQ(tweens.Kill(&other), 1) << "the linked object matches too";
  EXPECT_EQ(tweens.Kill(nullptr), 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllEndsTweensAndPendingDelayedCalls) {
  bool called = false;
  tweens.DelayedCall(0.5f, [&] { called = true; }, true);
  DOMoveX(tr, 5, 1.f);
  tweens.NewSequence().Append(DOScale(tr, 2.f, 1.f));
  Run(0.25);
  // The delayed call, the move and the sequence count one each; the scale tween inside the
  // sequence is not counted separately.
  EXPECT_EQ(KillAllTweens(), 3);
  const Vec3 frozen = tr.position();
  Run(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(tr.position(), frozen);
  EXPECT_EQ(tweens.ActiveCount(), 0);

  // With complete, everything jumps to its end and delayed calls fire.
  tweens.DelayedCall(5.f, [&] { called = true; });
  DOMoveX(tr, 9, 1.f);
  EXPECT_EQ(tweens.KillAll(true), 2);
  EXPECT_TRUE(called);
  EXPECT_FLOAT_EQ(tr.position().x, 9);
}

TEST_F(TweenTest, CallbacksComeInOrderUpdateStepComplete) {
  std::vector<std::string> log;
  Value val;
  val.To(tweens, 1.f, 0.5f)
      .SetLoops(2)
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); });
  Run(0.5);
  // Stops the test before the indexing below could reach in front of the start of a short log.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "update");
  EXPECT_EQ(log.back(), "step");
  Run(0.5);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()), (std::vector<std::string>{"update", "step", "complete"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "step"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 1);
}

TEST_F(TweenTest, TheStepCallbackSeesTheEndValueOfItsCycle) {
  Value val;
  std::vector<float> seen;
  // Real time: frame lengths are not capped as scaled ones are.
  val.To(tweens, 1.f, 0.3f).SetLoops(3).SetUpdate(true).OnStepComplete([&] { seen.push_back(val.v); });
  // After 0.35 s the first cycle is over and the second is 0.05 s in. The callback must still see
  // 1, so the value has to land on the cycle's end before the callback runs. The next frame
  // reaches 0.95 s and passes the ends at 0.6 and 0.9, giving two more calls.
  engine.Frame(0.35);  // overshoots the first cycle end
  engine.Frame(0.6);   // crosses two more in one frame
  EXPECT_EQ(seen, (std::vector<float>{1.f, 1.f, 1.f}));
}

TEST_F(TweenTest, KillingInsideOnUpdateStopsTheTweenWhereItIs) {
  Value val;
  bool completed = false;
  // Declared before it is assigned so that the update callback can capture the handle and kill its
  // own tween.
  Tween t;
  float stoppedAt = -1;
  t = val.To(tweens, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  t.OnUpdate([&] {
    // The check on `stoppedAt` records only the first value past 0.5, so an update that came after
    // the kill would leave `val.v` different from it.
    if (val.v > 0.5f && stoppedAt < 0) {
      stoppedAt = val.v;
      t.Kill();
    }
  });
  Run(2);
  EXPECT_GT(stoppedAt, 0.5f);
  EXPECT_LT(stoppedAt, 0.55f);
  EXPECT_EQ(val.v, stoppedAt);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ACallbackMayStartNewTweens) {
  Value val;
  int chain = 0;
  std::function<void()> next = [&] {
    // The count goes up before the test, so the first tween and two more run, ending at 1, 2 and
    // 3. The third completion starts nothing. `next` is captured by reference and must outlive the
    // whole chain.
    if (++chain < 3) val.To(tweens, val.v + 1, 0.25f).OnComplete([&] { next(); });
  };
  val.To(tweens, 1.f, 0.25f).OnComplete([&] { next(); });
  Run(2);
  EXPECT_EQ(chain, 3);
  EXPECT_FLOAT_EQ(val.v, 3.f);
}

TEST_F(TweenTest, PauseAndPlay) {
  Value val;
  Tween t = val.To(tweens, 1.f, 1.f).SetEase(Ease::Linear);
  Run(0.25);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Run(1);
  EXPECT_NEAR(val.v, 0.25f, 1e-4);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  // The second spent paused adds no play time: 0.25 s before it and 0.75 s after it make up the
  // full duration.
  Run(0.75);
  EXPECT_FLOAT_EQ(val.v, 1.f);
}

TEST_F(TweenTest, HandlesOfDeadTweensDoNothing) {
  Value a, b;
  Tween dead = a.To(tweens, 1.f, 0.1f);
  Run(0.2);
  ASSERT_FALSE(dead.IsActive());
  // The slot is reused by the next tween; the old handle must not reach it.
  int completes = 0;
  Tween live = b.To(tweens, 1.f, 0.5f).OnComplete([&] { ++completes; });
  // If any of these calls reached the live tween, the loops, delay or pause would keep it from
  // ending in 0.5 s, and a replaced callback would add 100 instead of 1.
  dead.SetLoops(5).SetDelay(3).OnComplete([&] { completes += 100; }).Pause();
  dead.Kill(true);
  EXPECT_FALSE(dead.IsPlaying());
  EXPECT_EQ(dead.Duration(), 0.f);
  Run(0.5);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(live.IsActive());

  // A default-made handle belongs to no tween, and calls on it can still be chained.
  Tween none;
  none.SetEase(Ease::InQuad).Kill();
  EXPECT_FALSE(none.IsActive());

  // A handle that outlives its whole engine.
  Tween orphan;
  {
    Engine other;
    other.AddSystem<TweenSystem>();
    orphan = DOMoveX(other.CreateGameObject("X").transform(), 1, 1.f);
    EXPECT_TRUE(orphan.IsActive());
  }
  // The tween system is already destroyed here, so the handle has to find that out without
  // touching it.
  orphan.SetEase(Ease::Linear).Kill();
  EXPECT_FALSE(orphan.IsActive());
}

TEST_F(TweenTest, TweensOfADestroyedObjectAreDropped) {
  GameObject& doomed = engine.CreateGameObject("Doomed");
  int completes = 0;
  // Three ways of tying a tween to the object are covered: a shortcut on its transform, an
  // explicit link, and the object given as target.
  Tween t = DOMove(doomed.transform(), {1, 1, 0}, 1.f).OnComplete([&] { ++completes; });
  Value val, other;
  Tween linked = val.To(tweens, 1.f, 1.f).SetLink(doomed);
  Tween targeted = other.To(tweens, 1.f, 1.f).SetTarget(&doomed);  // a GameObject target links too
  Run(0.25);
  engine.Destroy(doomed);
  // The tweens are checked after one more frame, not straight after Destroy.
  Frames(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_FALSE(targeted.IsActive());
  Run(1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ShakeWandersWithinItsStrengthAndComesBack) {
  for (bool fadeOut : {true, false}) {
    SCOPED_TRACE(fadeOut ? "fade out" : "full strength");
    tr.SetLocalPosition({2, 3, 4});
    float farthest = 0;
    Tween t = DOShakePosition(tr, 0.3f, 1.f, 10, 90.f, false, fadeOut);
    t.OnUpdate([&] { farthest = std::max(farthest, Distance(tr.localPosition(), Vec3(2, 3, 4))); });
    bool done = false;
    t.OnComplete([&] { done = true; });
    // 0.3 s is 18 frames, so these 17 stay inside the shake and the Run below carries it past its
    // end.
    for (int i = 0; i < 17; ++i) {
      engine.Frame(kDt);
      EXPECT_EQ(tr.localPosition().z, 4.f);
      EXPECT_LE(Distance(tr.localPosition(), Vec3(2, 3, 4)), 1.f + 1e-4f);
    }
    Run(0.05);
    EXPECT_TRUE(done);
    // Without a lower bound, a shake that never moved would pass the other checks.
    EXPECT_GT(farthest, 0.2f);
    EXPECT_EQ(tr.localPosition(), Vec3(2, 3, 4));
  }
}

TEST_F(TweenTest, ColourFadeThroughAnyGetterAndSetter) {
  struct Backdrop {
    Color color = Color::Clear();
  } backdrop;
  int writes = 0;
  Tween fade = TweenOn(
      obj, &backdrop, [&] { return backdrop.color; },
      [&](Color c) {
        backdrop.color = c;
        ++writes;
      },
      Color(1.f, 0.88f, 0.78f, 0.5f), 0.5f);
  fade.SetEase(Ease::Linear);
  Run(0.25);
  EXPECT_NEAR(backdrop.color.r, 0.5f, 0.02f);
  EXPECT_NEAR(backdrop.color.a, 0.25f, 0.01f);
  Run(0.25);
  EXPECT_EQ(backdrop.color, Color(1.f, 0.88f, 0.78f, 0.5f));
  EXPECT_GT(writes, 10);

  // From a given start, and killed through its target.
  float x = -1;
  // FromTo takes no getter because the start value is given.
  tweens.FromTo([&](float v) { x = v; }, 10.f, 20.f, 1.f).SetEase(Ease::Linear).SetTarget(&x);
  Run(0.5);
  EXPECT_NEAR(x, 15.f, 1e-3);
  EXPECT_EQ(KillTweens(&x), 1);
}

TEST_F(TweenTest, CallbackCapturesAreReleasedWhenTheTweenDies) {
  auto token = std::make_shared<int>(7);
  struct Big {
    char bytes[200];
  } big{};
  // A non-zero mark, so that reading it back in the callback shows that the large capture was
  // stored whole.
  big.bytes[0] = 3;
  int seen = 0;
  Value val;
  // One small capture kept inline, one too big for the buffer kept on the heap.
  val.To(tweens, 1.f, 0.1f).OnUpdate([token] {}).OnComplete([big, &seen] { seen = big.bytes[0]; });
  // One reference is the local `token` and the other is the copy inside the stored callback, so no
  // stray copy was left behind by setting it.
  EXPECT_EQ(token.use_count(), 2);
  Run(0.2);
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TweenTest, BadInputIsReportedAndTheGameGoesOn) {
  Value val;
  Tween t = val.To(tweens, 1.f, -2.f);
  EXPECT_FALSE(warnings.empty());
  Frames(1);
  EXPECT_FLOAT_EQ(val.v, 1.f) << "a negative duration counts as 0";
  EXPECT_FALSE(t.IsActive());

  warnings.clear();
  Value curve;
  curve.To(tweens, 1.f, 1.f).SetEase(static_cast<Ease>(99)).SetLoops(2, static_cast<LoopType>(7));
  // One warning for the curve and one for the loop type; the tween still runs.
  EXPECT_EQ(warnings.size(), 2u);
  Run(0.5);
  EXPECT_NEAR(curve.v, 0.75f, 1e-3) << "unknown curve: the default";

  // An engine without a tween system: one console error, dead handles.
  warnings.clear();
  Engine bare;
  Tween none = DOMoveX(bare.CreateGameObject("X").transform(), 1, 1.f);
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace qe
