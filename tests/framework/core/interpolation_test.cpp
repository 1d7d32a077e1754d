/*
 * Drives interpolations through engine frames and compares the values passed to their setters, and
 * the callbacks they fire, with exact expected lists. A typical test takes an instance from
 * `Lumora::To`, configures it by chained setters, calls `Start` and then advances time with
 * `Frames`. Nothing is stepped inside `Start`, so results appear from the following frame on. A
 * finished run goes back to the hub's pool for its value type unless it is cached or was started
 * again, which is why several tests check pool counts and instance identity as well as values.
 */
#include "framework/core/interpolation.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/double_color.h"
#include "framework/core/lumora.h"
#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::testing {
namespace {

using Interpolations::EaseTypes;
using Interpolations::Interpolable;
using Interpolations::Interpolation;
using Interpolations::LoopTypes;
using FloatPtr = std::shared_ptr<Interpolation<float>>;

// Frames are 0.25 s (exact in binary), so a 1 s cycle takes exactly four steps.
class InterpolationTest : public FrameworkTest {
 protected:
  /// A float interpolation whose setter and callbacks write into this fixture.
  FloatPtr Make(float from = 0.f, float to = 1.f, float duration = 1.f) {
    // Instances made here share the same two lists. A test that runs several of them sees their
    // output mixed and has to tell them apart by value or by count.
    FloatPtr i = Lumora::To<float>(from, to, duration, [this](float v) { values.push_back(v); });
    // "complete" is recorded by the first completion handler. Handlers that a test appends with
    // `OnComplete` run after it, so the event is already in the list when such a handler ends or
    // restarts the run.
    i->SetStartCallback([this](Interpolable&) { events.push_back("start"); })
        .SetTerminateCallback([this](Interpolable&) { events.push_back("terminate"); })
        .OnComplete([this](Interpolable&) { events.push_back("complete"); });
    return i;
  }
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  // Looks the pool up through the hub at each call, so the counts are also current after a
  // `Clear`.
  Interpolations::InterpolationPool<float>* Pool() {
    return Lumora::Instance().interpolationManager()->Pool<float>();
  }

  std::vector<float> values;
  std::vector<std::string> events;
};

TEST_F(InterpolationTest, SteppingFollowsScaledFrameTimeAndEndsExactlyOnTheEndValue) {
  FloatPtr i = Make(10.f, 20.f, 1.f);
  i->Start();
  EXPECT_TRUE(values.empty()) << "the first step comes with the next frame";
  // Four frames make the four steps, and the cycle completes and terminates after the last one.
  // The extra frames leave room for that and would expose a step past the end.
  Frames(6);
  EXPECT_EQ(values, (std::vector<float>{12.5f, 15.f, 17.5f, 20.f}));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "terminate"}));
  EXPECT_TRUE(i->IsTerminated());
  EXPECT_FALSE(i->IsStarted());
  EXPECT_FALSE(i->IsPlaying());
}

TEST_F(InterpolationTest, RepeatCountGivesThatManyExtraCycles) {
  struct Case {
    int repeat;
    int cycles;
  };
  // A repeat count of 2 means three cycles, and so twelve values. Values below -1 run no cycle at
  // all, yet the start and terminate callbacks still fire once. Only -1 is endless, and it has its
  // own test.
  for (Case c : {Case{0, 1}, Case{2, 3}, Case{-2, 0}, Case{-7, 0}}) {
    SCOPED_TRACE("repeat " + std::to_string(c.repeat));
    values.clear();
    events.clear();
    FloatPtr i = Make();
    i->SetRepeatCount(c.repeat).Start();
    // Five frames per cycle cover four steps and the completion. The added one in the factor gives
    // the zero-cycle cases frames in which to start and terminate.
    Frames(5 * (c.cycles + 1));
    EXPECT_EQ(Count("start"), 1);
    EXPECT_EQ(Count("complete"), c.cycles);
    EXPECT_EQ(Count("terminate"), 1);
    EXPECT_EQ(static_cast<int>(values.size()), 4 * c.cycles);
    EXPECT_TRUE(i->IsTerminated());
  }
}

TEST_F(InterpolationTest, EndlessRunLastsUntilTerminated) {
  FloatPtr i = Make();
  i->SetRepeatCount(-1).Start();
  Frames(100);
  // Even if each cycle took five frames, 100 frames would hold 20 of them, so 19 leaves a margin
  // of one.
  EXPECT_GE(Count("complete"), 19);
  EXPECT_EQ(Count("terminate"), 0);
  i->Terminate();
  const int completes = Count("complete");
  Frames(20);
  EXPECT_EQ(Count("complete"), completes);
  EXPECT_EQ(Count("terminate"), 1);
}

TEST_F(InterpolationTest, ReverseLoopGoesBackAndEndsWithValuesInFirstOrder) {
  FloatPtr i = Make(0.f, 1.f, 1.f);
  // One repeat gives two cycles, the second running back from 1 to 0. After this even number of
  // cycles the start and end values are in their original order again.
  i->SetLoopType(LoopTypes::Reverse).SetRepeatCount(1).Start();
  Frames(12);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f}));
  EXPECT_EQ(i->StartValue(), 0.f);
  EXPECT_EQ(i->EndValue(), 1.f);
  EXPECT_EQ(Count("complete"), 2);
}

TEST_F(InterpolationTest, ReverseMidCycleContinuesFromTheSameTime) {
  FloatPtr i = Make(0.f, 1.f, 1.f);
  i->Start();
  Frames(2);  // 0.25, 0.5
  // Reversing exchanges the ends but keeps the elapsed time. The next step is at time 0.75 between
  // 1 and 0, which gives 0.25, and the one after it reaches 0. Restarting the clock would have
  // taken four more steps.
  i->Reverse();
  Frames(3);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.25f, 0.f}));
}

TEST_F(InterpolationTest, ZeroDurationNeverSetsAValueButCompletesEveryCycle) {
  FloatPtr i = Make(0.f, 1.f, 0.f);
  i->SetRepeatCount(2).Start();
  Frames(10);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(Count("complete"), 3);
  EXPECT_EQ(Count("terminate"), 1);

  // Endless with no duration and no interval still hands the frame back every cycle.
  events.clear();
  FloatPtr endless = Make(0.f, 1.f, 0.f);
  endless->SetRepeatCount(-1).Start();
  Frames(10);
  // With no duration and no interval, a cycle completes about once per frame. The range allows one
  // either way for ten frames.
  EXPECT_GE(Count("complete"), 9);
  EXPECT_LE(Count("complete"), 11);
  endless->Terminate();
}

TEST_F(InterpolationTest, GlobalPauseFreezesUnlessTheInterpolationIgnoresIt) {
  FloatPtr held = Lumora::To<float>(0.f, 1.f, 1.f, [this](float v) { values.push_back(v); });
  std::vector<float> free;
  FloatPtr running = Lumora::To<float>(0.f, 1.f, 1.f, [&free](float v) { free.push_back(v); });
  running->SetDisableOnPause(false);
  held->Start();
  running->Start();
  Frames(1);
  engine.time().timeScale = 0.f;
  // The paused run still calls its setter in these frames, with no time added, so 0.25 is
  // repeated. This differs from a hidden bound object, which stops the setter calls altogether.
  Frames(2);
  ASSERT_EQ(values, (std::vector<float>{0.25f, 0.25f, 0.25f})) << "held still: same value, no time";
  EXPECT_EQ(free, (std::vector<float>{0.25f, 0.5f, 0.75f})) << "advanced on unscaled time";
  engine.time().timeScale = 1.f;
  Frames(1);
  EXPECT_EQ(values.back(), 0.5f);
}

TEST_F(InterpolationTest, OwnTimeScaleStretchesOrHoldsTheCycle) {
  FloatPtr fast = Make();
  fast->SetTimeScale(2.f).Start();
  Frames(4);
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f}));
  EXPECT_EQ(Count("complete"), 1);

  values.clear();
  events.clear();
  FloatPtr frozen = Make();
  frozen->SetTimeScale(0.f).Start();
  Frames(20);
  // A zero time scale does not suspend the run: the setter receives the start value in all twenty
  // frames, and the run has to be ended by hand.
  EXPECT_EQ(values, std::vector<float>(20, 0.f));
  EXPECT_EQ(Count("complete"), 0);
  frozen->Terminate();
  EXPECT_EQ(Count("terminate"), 1);
}

TEST_F(InterpolationTest, InactiveBoundObjectOrAncestorHoldsTheCycleWhereItStopped) {
  qe::GameObject& parent = engine.CreateGameObject("parent");
  qe::GameObject& child = engine.CreateGameObject("child", &parent.transform());
  FloatPtr i = Make();
  i->SetBoundObject(child).Start();
  Frames(1);
  // The child stays active itself, so this checks that the state of its ancestors counts. While
  // held, the setter is not called and no time builds up: the next value after showing the child
  // again is 0.5.
  parent.SetActive(false);
  Frames(3);
  EXPECT_FALSE(i->IsPlaying());
  EXPECT_EQ(values, (std::vector<float>{0.25f}));
  parent.SetActive(true);
  child.SetActive(false);
  Frames(2);
  EXPECT_EQ(values.size(), 1u);
  child.SetActive(true);
  Frames(1);
  EXPECT_TRUE(i->IsPlaying());
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f}));

  // Without the hide switch the same object does not stop it.
  values.clear();
  FloatPtr ignoring = Make();
  ignoring->SetBoundObject(child).SetDisableOnHide(false);
  child.SetActive(false);
  // The first interpolation is still unfinished and bound to the same hidden child, so any step it
  // made would add a second value to the shared list.
  ignoring->Start();
  Frames(1);
  EXPECT_EQ(values, (std::vector<float>{0.25f})) << "only the one that ignores hiding stepped";
}

TEST_F(InterpolationTest, DestroyedBoundObjectTerminatesWithoutCompleting) {
  qe::GameObject& obj = engine.CreateGameObject("target");
  FloatPtr i = Make();
  i->SetBoundObject(obj).Start();
  Frames(2);
  engine.Destroy(obj);
  Frames(2);
  EXPECT_EQ(Count("complete"), 0);
  EXPECT_EQ(Count("terminate"), 1);
  EXPECT_EQ(i->BoundObject(), nullptr);
  EXPECT_EQ(values.size(), 2u);
  // The stock is five and one was taken, so five means it came back although the test still holds
  // its handle. Holding a handle does not keep an instance out of the pool.
  EXPECT_EQ(Pool()->AvailableCount(), 5u) << "recycled";
}

TEST_F(InterpolationTest, TerminateOnlyEndsAStartedRunOnce) {
  FloatPtr i = Make();
  // Before `Start` there is no run to end, so this neither fires the callback nor marks the
  // instance as terminated. The second of the two later calls is ignored in the same way.
  i->Terminate();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(i->IsTerminated());
  i->Start();
  Frames(1);
  i->Terminate();
  i->Terminate();
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "terminate"}));
}

TEST_F(InterpolationTest, TerminateDuringStartDelayStillRunsStartCallbackOnce) {
  FloatPtr i = Make();
  i->SetStartDelay(1.f).Start();
  Frames(1);
  // Terminating fires the terminate callback at once, but the pending delay still runs out and
  // then fires the start callback. Code that relies on start coming before terminate has to allow
  // for this order. No step follows.
  i->Terminate();
  Frames(8);
  EXPECT_EQ(events, (std::vector<std::string>{"terminate", "start"}));
  EXPECT_TRUE(values.empty());
}

TEST_F(InterpolationTest, StartDelayAndRepeatIntervalRunOnRealTime) {
  FloatPtr i = Make(0.f, 1.f, 0.5f);
  // With frames of 0.25 real seconds, the delay fills frame 1 and ends in frame 2, which also
  // makes the first step. Steps go on to frame 5, the cycle has completed by frame 6, frame 7
  // falls inside the interval, and frame 8 makes the first step of the second cycle.
  i->SetStartDelay(0.5f).SetRepeatInterval(0.5f).SetRepeatCount(1).Start();
  engine.time().timeScale = 0.5f;  // real waits ignore it; steps are half as long
  Frames(1);
  EXPECT_EQ(Count("start"), 0);
  Frames(1);  // 0.5 real seconds: the delay is over and the first step runs
  EXPECT_EQ(Count("start"), 1);
  EXPECT_EQ(values.size(), 1u);
  Frames(4);  // steps of 0.125 game seconds up to 0.5, then the cycle completes
  EXPECT_EQ(values.size(), 4u);
  EXPECT_EQ(Count("complete"), 1);
  Frames(1);  // inside the interval
  EXPECT_EQ(values.size(), 4u);
  Frames(1);
  EXPECT_EQ(values.size(), 5u);
  Frames(6);
  EXPECT_EQ(values.size(), 8u);
  EXPECT_EQ(Count("complete"), 2);
  EXPECT_EQ(Count("terminate"), 1);
}

TEST_F(InterpolationTest, CompletionHandlersRunInOrderAtEveryCycle) {
  FloatPtr i = Lumora::To<float>(0.f, 1.f, 0.5f, [](float) {});
  i->OnComplete([this](Interpolable&) { events.push_back("a"); })
      .OnComplete([this](Interpolable&) { events.push_back("b"); })
      .SetUpdateCallback([this](Interpolable&) { events.push_back("u"); });
  i->SetRepeatCount(1).Start();
  Frames(8);
  EXPECT_EQ(events, (std::vector<std::string>{"u", "u", "a", "b", "u", "u", "a", "b"}));
  ASSERT_EQ(i->CompleteCallback().size(), 2u);
  // `OnComplete` appends to the list, while setting null here empties it, dropping both handlers
  // at once.
  i->SetCompleteCallback(nullptr);
  EXPECT_TRUE(i->CompleteCallback().empty());
}

TEST_F(InterpolationTest, HandlerAddedDuringCompletionRunsFromTheNextCycle) {
  FloatPtr i = Lumora::To<float>(0.f, 1.f, 0.25f, [](float) {});
  bool added = false;
  // The handler list grows while it is being run. The new entry must not be reached in the same
  // pass: cycle one gives "first", cycle two gives "first" and "late". The flag keeps the second
  // cycle from adding another.
  i->OnComplete([&](Interpolable& self) {
    events.push_back("first");
    if (!added) {
      added = true;
      self.OnComplete([this](Interpolable&) { events.push_back("late"); });
    }
  });
  i->SetRepeatCount(1).Start();
  Frames(6);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(InterpolationTest, PoolBuildsFiveThenReusesLastReturnedAndGrowsOneAtATime) {
  FloatPtr first = Make();
  ASSERT_NE(Pool(), nullptr);
  EXPECT_EQ(Pool()->Count(), 5u);
  EXPECT_EQ(Pool()->AvailableCount(), 4u);
  first->Start();
  Frames(6);
  EXPECT_EQ(Pool()->AvailableCount(), 5u);
  FloatPtr again = Make();
  // `first` and `again` now refer to the same object. A handle kept after termination may
  // therefore control a run that somebody else started.
  EXPECT_EQ(again.get(), first.get()) << "last in, first out";
  EXPECT_FALSE(again->IsTerminated()) << "reset to Ready";
  EXPECT_EQ(again->RepeatCount(), 0);

  std::vector<FloatPtr> held;
  // Four instances are left in stock, so the fifth request builds one more and brings the total to
  // six rather than adding another block of five.
  for (int k = 0; k < 5; ++k) held.push_back(Make());
  EXPECT_EQ(Pool()->Count(), 6u);
  EXPECT_EQ(Pool()->AvailableCount(), 0u);

  Lumora::Clear();
  EXPECT_EQ(Pool()->Count(), 0u);
  FloatPtr fresh = Make();
  EXPECT_EQ(Pool()->Count(), 1u) << "no refill to five after a clear";
}

TEST_F(InterpolationTest, CachedInterpolationIsNeverReused) {
  FloatPtr cached = Make();
  cached->SetCached().Start();
  Frames(6);
  EXPECT_TRUE(cached->IsTerminated());
  // The `cached` handle keeps its instance alive, so no new object can occupy that address and
  // comparing pointers is a sound test of identity.
  for (int k = 0; k < 8; ++k) EXPECT_NE(Make().get(), cached.get());
  // Reset keeps the flag, so a cached instance can be run again by its holder.
  cached->Start();
  Frames(6);
  EXPECT_TRUE(cached->IsCached());
}

TEST_F(InterpolationTest, OldRunLeavesAnInstanceThatWasHandedOutAgain) {
  // The completion handler ends the run at once, and the next To gets the same instance:
  // the first run loop must not step, complete or terminate it again.
  FloatPtr reused;
  std::vector<float> second;
  FloatPtr i = Make();
  // Ending the run inside the handler returns the instance to the pool, and because the last one
  // returned is handed out first, `To` gives the same object straight back. Three repeats are
  // still due on the old run, so an old loop that carried on would add steps to `second`.
  i->OnComplete([&](Interpolable& self) {
    static_cast<Interpolation<float>&>(self).Terminate();
    reused = Lumora::To<float>(5.f, 6.f, 1.f, [&second](float v) { second.push_back(v); });
    reused->Start();
  });
  i->SetRepeatCount(3).Start();
  Frames(12);
  ASSERT_EQ(reused.get(), i.get());
  EXPECT_EQ(Count("complete"), 1);
  EXPECT_EQ(second, (std::vector<float>{5.25f, 5.5f, 5.75f, 6.f}));
  EXPECT_TRUE(reused->IsTerminated());
}

TEST_F(InterpolationTest, RestartedFromItsTerminateCallbackItStaysOutOfThePool) {
  FloatPtr i = Lumora::To<float>(0.f, 1.f, 0.5f, [this](float v) { values.push_back(v); });
  int terminations = 0;
  // The run has two steps, and by the third frame it terminates and is started again from here.
  // The counter limits this to one restart, since the second run ends through the same callback.
  i->SetTerminateCallback([&](Interpolable& self) {
    if (++terminations == 1) self.Start();
  });
  i->Start();
  Frames(3);
  EXPECT_EQ(terminations, 1);
  EXPECT_TRUE(i->IsStarted());
  EXPECT_EQ(Pool()->AvailableCount(), 4u) << "a running instance is not handed out";
  EXPECT_NE(Make().get(), i.get());
  Frames(3);
  EXPECT_EQ(terminations, 2);
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f, 0.5f, 1.f}));
}

TEST_F(InterpolationTest, StartingARunningInterpolationRestartsIt) {
  FloatPtr i = Make();
  i->Start();
  Frames(2);
  // The abandoned run ends silently: two starts are recorded but one completion and one
  // termination. The new run begins again at 0.25 instead of continuing from 0.5.
  i->Start();
  Frames(6);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_EQ(Count("start"), 2);
  EXPECT_EQ(Count("complete"), 1);
  EXPECT_EQ(Count("terminate"), 1);
}

TEST_F(InterpolationTest, HubClearStopsRunsWithoutCallbacks) {
  FloatPtr i = Make();
  i->Start();
  Frames(2);
  Lumora::Clear();
  Frames(6);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(Count("complete"), 0);
  EXPECT_EQ(Count("terminate"), 0);
  // The caller's handle outlives the cleared pool and can still be ended.
  i->Terminate();
  EXPECT_EQ(Count("terminate"), 1);
}

TEST_F(InterpolationTest, UpdateHandlerMayRemoveOrReplaceItself) {
  FloatPtr removed = Make(0.f, 1.f, 2.f);
  // The handler's own slot is rewritten while the handler is being called, so the caller must cope
  // with the callable changing under it. The two-second duration gives eight steps, which keeps
  // all five frames inside the runs.
  removed->SetUpdateCallback([&](Interpolable&) {
    events.push_back("once");
    removed->SetUpdateCallback(nullptr);
  });
  FloatPtr replaced = Make(0.f, 1.f, 2.f);
  replaced->SetUpdateCallback([&](Interpolable&) {
    events.push_back("first");
    replaced->SetUpdateCallback([this](Interpolable&) { events.push_back("second"); });
  });
  FloatPtr added = Make(0.f, 1.f, 2.f);
  added->Start();
  removed->Start();
  replaced->Start();
  Frames(2);
  added->SetUpdateCallback([this](Interpolable&) { events.push_back("added"); });  // while running
  Frames(3);
  EXPECT_EQ(Count("once"), 1);
  EXPECT_EQ(Count("first"), 1);
  // `replaced` steps in all five frames: "first" in one and "second" in the other four. `added`
  // gets its handler after two frames, so it reports three times.
  EXPECT_EQ(Count("second"), 4);
  EXPECT_EQ(Count("added"), 3);
  EXPECT_FALSE(removed->UpdateCallback());
}

TEST_F(InterpolationTest, ClearFromACallbackEndsTheOtherRunsAtOnceButNotLaterStarts) {
  FloatPtr first = Make();
  FloatPtr second = Make();
  FloatPtr later;
  std::vector<float> fresh;
  // The clear happens in the middle of a pass over the running interpolations. `second` must be
  // skipped in that same pass, while `later`, started after the clear, must survive it and run its
  // full four steps.
  first->SetUpdateCallback([&](Interpolable&) {
    Lumora::Clear();
    later = Lumora::To<float>(0.f, 1.f, 1.f, [&fresh](float v) { fresh.push_back(v); });
    later->Start();
  });
  first->Start();
  second->Start();
  Frames(6);
  EXPECT_EQ(values, (std::vector<float>{0.25f})) << "the second run was not stepped after the clear";
  EXPECT_EQ(fresh, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_EQ(Count("complete"), 0);
  EXPECT_EQ(Count("terminate"), 0);
}

TEST_F(InterpolationTest, RunsEndWithTheHubObjectsActivity) {
  FloatPtr i = Make();
  i->Start();
  Frames(1);
  qe::GameObject& hub = Lumora::Instance().gameObject();
  // Deactivating the hub ends the runs for good, whereas hiding a bound object merely holds them.
  // No terminate callback fires, so the single termination counted at the end belongs to `next`.
  hub.SetActive(false);
  Frames(3);
  hub.SetActive(true);
  Frames(3);
  EXPECT_EQ(values.size(), 1u) << "stopped like any routine of the object";
  EXPECT_EQ(Lumora::Instance().RunningInterpolations(), 0u);
  FloatPtr next = Make();
  next->Start();
  Frames(5);
  EXPECT_EQ(values.size(), 5u);
  EXPECT_EQ(Count("terminate"), 1);
}

TEST_F(InterpolationTest, UnsupportedValueTypeIsRefused) {
  using Interpolations::DoubleColor;
  try {
    // The refusal comes from `To` itself, before anything is started. The explicit try block is
    // there so that the message, which names the type, can be compared.
    Lumora::To<DoubleColor>(DoubleColor{}, DoubleColor{}, 1.f, [](DoubleColor) {});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "DoubleColor type cannot be interpolated by LumoraEngine !");
  }
  EXPECT_THROW(Lumora::To<double>(0.0, 1.0, 1.f, [](double) {}), std::invalid_argument);
  EXPECT_EQ(Interpolation<float>::SupportedTypes().size(), 9u);
}

TEST_F(InterpolationTest, CustomEaseNeedsACurve) {
  // Needed before `Start`, because framework logs are written only inside the editor with the
  // switch on, and the refusal is observed through its log line.
  EnableFrameworkLog();
  FloatPtr i = Make();
  i->SetEaseType(EaseTypes::Custom).Start();
  EXPECT_EQ(CountLines("Animation Curve cannot be null for EaseType.Custom."), 1);
  EXPECT_FALSE(i->IsStarted());
  Frames(6);
  EXPECT_TRUE(events.empty());

  // A refused start leaves the instance usable: with a curve set, the same object runs. The curve
  // squares the time, so 0.25 gives 0.0625 and 0.5 gives 0.25.
  i->SetCustomEase([](float t) { return t * t; }).Start();
  Frames(6);
  EXPECT_EQ(values, (std::vector<float>{0.0625f, 0.25f, 0.5625f, 1.f}));
}

TEST_F(InterpolationTest, OtherValueTypesAndEasesReachTheSetter) {
  Vector3 last;
  auto v = Lumora::To<Vector3>(Vector3{0, 0, 0}, Vector3{4, 8, -4}, 1.f, [&last](Vector3 x) { last = x; });
  v->Start();
  Frames(2);
  EXPECT_EQ(last, (Vector3{2, 4, -2}));

  int count = 0;
  auto n = Lumora::To<int>(0, 10, 1.f, [&count](int x) { count = x; });
  n->SetEaseType(EaseTypes::QuadIn).Start();
  Frames(2);
  EXPECT_EQ(count, 2) << "10 * 0.5^2 truncated";
  EXPECT_NE(Lumora::Instance().interpolationManager()->Pool<int>(), nullptr);
}

// The run loop evaluates the common curves in place; whatever path it takes, every
// value it hands over must be exactly the one Easing gives for that time, on every
// curve, for floats and for the types that ease per component.
TEST_F(InterpolationTest, EveryCurveDeliversExactlyTheEasingValue) {
  constexpr float kFrom = -3.5f, kTo = 12.25f, kDuration = 7.3f;  // 30 steps of 0.25 s
  std::vector<int> types;
  // Custom is left out because it cannot start without a curve.
  for (int t = 0; t < Interpolations::kEaseTypesCount; ++t)
    if (t != static_cast<int>(EaseTypes::Custom)) types.push_back(t);
  types.push_back(-3);  // outside the enumeration: linear
  types.push_back(99);
  for (int type : types) {
    const auto ease = static_cast<EaseTypes>(type);
    SCOPED_TRACE(Interpolations::EaseTypesName(ease) + std::string(" ") + std::to_string(type));
    std::vector<float> got;
    std::vector<Vector2> got2;
    auto f = Lumora::To<float>(kFrom, kTo, kDuration, [&got](float v) { got.push_back(v); });
    // The two components run in opposite directions between the same limits, so mixing them up
    // would show as a wrong value.
    auto v = Lumora::To<Vector2>(Vector2{kFrom, kTo}, Vector2{kTo, kFrom}, kDuration,
                                 [&got2](Vector2 x) { got2.push_back(x); });
    f->SetEaseType(ease).Start();
    v->SetEaseType(ease).Start();
    Frames(32);
    std::vector<float> want;
    std::vector<Vector2> want2;
    // Repeats the run's own arithmetic: add the frame time, divide by the duration, step, and then
    // test for the end. Quarters add up exactly in float, so both sides divide the same numbers.
    // The last step is at 7.5 s, a time of about 1.03, so the curves are also checked just past 1.
    for (float timer = 0.25f;; timer += 0.25f) {
      const float time = timer / kDuration;
      want.push_back(Interpolations::Easing::Ease<float>(ease, kFrom, kTo, time));
      want2.push_back(Interpolations::Easing::Ease<Vector2>(ease, Vector2{kFrom, kTo}, Vector2{kTo, kFrom}, time));
      if (timer >= kDuration) break;
    }
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      // Bit for bit: NaN never comes out of these curves, so == is exact here.
      EXPECT_EQ(got[k], want[k]) << "step " << k;
      EXPECT_EQ(got2[k], want2[k]) << "step " << k;
    }
    // Although the last step overshoots the duration, the value handed over must be the end value
    // itself, not one extrapolated beyond it.
    EXPECT_EQ(got.back(), kTo);
  }
}

TEST_F(InterpolationTest, ResetRestoresEveryDefault) {
  FloatPtr i = Make();
  qe::GameObject& obj = engine.CreateGameObject("o");
  // The setters are given values other than the defaults, and `Make` has already installed
  // callbacks, so a field that `Reset` forgot would fail its check. Without this clearing, a
  // pooled instance would carry the settings of its previous user into the next run.
  i->SetBoundObject(obj)
      .SetEaseType(EaseTypes::BackIn)
      .SetLoopType(LoopTypes::Reverse)
      .SetRepeatCount(4)
      .SetStartDelay(1)
      .SetRepeatInterval(2)
      .SetDisableOnHide(false)
      .SetDisableOnPause(false)
      .SetTimeScale(3);
  i->Reset(1.f, 2.f, 3.f, nullptr);
  EXPECT_FALSE(i->HasBoundObject());
  EXPECT_EQ(i->BoundObject(), nullptr);
  EXPECT_EQ(i->EaseType(), EaseTypes::Linear);
  EXPECT_EQ(i->LoopType(), LoopTypes::Restart);
  EXPECT_EQ(i->RotationMode(), Interpolations::RotationModes::Around360);
  EXPECT_EQ(i->RepeatCount(), 0);
  EXPECT_EQ(i->StartDelay(), 0.f);
  EXPECT_EQ(i->RepeatInterval(), 0.f);
  EXPECT_TRUE(i->IsDisableOnHide());
  EXPECT_TRUE(i->IsDisableOnPause());
  EXPECT_EQ(i->TimeScale(), 1.f);
  EXPECT_EQ(i->Duration(), 3.f);
  EXPECT_FALSE(i->StartCallback());
  EXPECT_FALSE(i->TerminateCallback());
  EXPECT_TRUE(i->CompleteCallback().empty());
}

}  // namespace
}  // namespace LumoraEngine::testing
