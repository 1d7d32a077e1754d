/*
 * Drives the engine with simulated 1/60 second frames and checks fixed steps, coroutine waits and
 * delayed calls against the scaled and unscaled clocks. Worker's routines append to a log between
 * waits, so its contents show how far a routine has got. The last two tests use no engine: one
 * changes an event's subscribers from inside a handler, the other checks that a seed reproduces
 * its sequence within bounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace {

class Worker : public qe::ComponentOf<Worker> {
 public:
  std::vector<std::string> log;
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }

  qe::Routine Timed() {
    log.push_back("begin");
    co_await qe::WaitForSeconds{0.5};
    log.push_back("scaled");
    co_await qe::WaitForSecondsRealtime{0.5};
    log.push_back("real");
    co_await qe::NextFrame{};
    log.push_back("frame");
  }
  qe::Routine Forever() {
    while (true) {
      co_await qe::NextPhysicsStep{};
      log.push_back("step");
    }
  }
  qe::Routine StopsItself() {
    log.push_back("a");
    co_await qe::NextFrame{};
    StopAllRoutines();
    log.push_back("after stop");  // still runs up to the next suspension
    co_await qe::NextFrame{};
    log.push_back("never");
  }
};

struct Fixture : ::testing::Test {
  qe::Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this initialiser
  // calls into engine.
  Worker& w = engine.CreateGameObject("W").AddComponent<Worker>();
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // one; Run(0.1) gives 6 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
};

TEST_F(Fixture, FixedStepsFollowScaledTime) {
  Run(1.0);
  EXPECT_EQ(engine.time().frameCount, 60);
  EXPECT_NEAR(engine.time().time, 1.0, 1e-9);
  EXPECT_EQ(w.fixedSteps, 50);
  engine.time().timeScale = 0;
  Run(1.0);
  EXPECT_EQ(w.fixedSteps, 50);  // time scale 0 freezes physics
  EXPECT_NEAR(engine.time().time, 1.0, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime, 2.0, 1e-9);
}

TEST_F(Fixture, RoutineWaitsScaledRealAndFrame) {
  w.StartRoutine(w.Timed());
  EXPECT_EQ(w.log, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
  engine.time().timeScale = 0;
  Run(1.0);
  ASSERT_EQ(w.log.size(), 1u);  // scaled wait frozen
  engine.time().timeScale = 1;
  Run(0.5);
  EXPECT_EQ(w.log.back(), "scaled");
  engine.time().timeScale = 0;
  // Thirty frames at scale 0 add 0.5 s of unscaled time only. The log must end at "real", so the
  // NextFrame wait that follows may not finish within the same frame.
  Run(0.5);
  EXPECT_EQ(w.log.back(), "real");  // real-time wait ignores the scale
  engine.Frame(1.0 / 60);
  EXPECT_EQ(w.log.back(), "frame");
  EXPECT_EQ(engine.RunningRoutineCount(), 0);
}

TEST_F(Fixture, StoppingRoutines) {
  const auto id = w.StartRoutine(w.Forever());
  Run(0.1);
  const auto steps = w.log.size();
  // Six frames make 0.1 s, which holds five fixed steps of 0.02 s.
  EXPECT_EQ(steps, 5u);
  w.StopRoutine(id);
  Run(0.1);
  EXPECT_EQ(w.log.size(), steps);

  w.log.clear();
  w.StartRoutine(w.StopsItself());
  Run(0.1);
  EXPECT_EQ(w.log, (std::vector<std::string>{"a", "after stop"}));

  w.log.clear();
  w.StartRoutine(w.Forever());
  w.gameObject().SetActive(false);  // deactivation ends the object's routines
  w.gameObject().SetActive(true);
  Run(0.1);
  EXPECT_TRUE(w.log.empty());
}

TEST_F(Fixture, TimedCallsByName) {
  int calls = 0, repeats = 0;
  w.Invoke("Hello", 0.25f, [&] { ++calls; });
  w.Invoke("Cancelled", 0.25f, [&] { ++calls; });
  w.InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++repeats; });
  EXPECT_TRUE(w.IsInvoking("Cancelled"));
  w.CancelInvoke("Cancelled");
  EXPECT_FALSE(w.IsInvoking("Cancelled"));
  Run(0.2);
  EXPECT_EQ(calls, 0);
  // 18 frames in total reach 0.3 s: past the 0.25 s delay, with repeats due at 0.1, 0.2 and 0.3.
  // Both delayed calls share one counter, so 1 also shows that the cancelled one stayed silent.
  Run(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(w.IsInvoking("Hello"));
  EXPECT_EQ(repeats, 3);
  w.CancelInvoke();
  Run(0.5);
  EXPECT_EQ(repeats, 3);
}

TEST(EventTest, SubscribeUnsubscribeDuringRaise) {
  qe::Event<int> ev;
  std::vector<int> seen;
  ev.Invoke(1);  // no subscribers: nothing happens
  // Declared before the first handler, which captures it by reference and reads the id only when
  // raised.
  int second = 0;
  const int first = ev.Subscribe([&](int v) {
    seen.push_back(v);
    ev.Unsubscribe(second);  // removed during the raise: not called any more
    ev.Subscribe([&](int x) { seen.push_back(100 + x); });
  });
  second = ev.Subscribe([&](int v) { seen.push_back(-v); });
  ev.Invoke(2);
  // The handler added during the raise isn't called in it, or 102 would follow.
  EXPECT_EQ(seen, (std::vector<int>{2}));
  ev.Unsubscribe(first);
  ev.Unsubscribe(12345);  // unknown handler: ignored
  seen.clear();
  ev.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{103}));
}

TEST(RandomTest, SeededRangesStayInBounds) {
  qe::Random r;
  r.Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    const int v = r.Range(360, 500);
    EXPECT_GE(v, 360);
    EXPECT_LT(v, 500);
    first.push_back(v);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  // Reseeding restarts the sequence despite the draws in between, so the same 200 values must come
  // again.
  r.Seed(42);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(r.Range(360, 500), first[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 1000; ++i) {
    const float f = r.Value();
    EXPECT_GE(f, 0.f);
    EXPECT_LE(f, 1.f);
  }
}

}  // namespace
