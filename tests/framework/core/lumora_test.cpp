/*
 * Checks the static Lumora helpers: timed actions, scene loading, pausing, random values, colours
 * and the log switch. Timed helpers hand their work to one hub object, and a test then advances
 * the engine with Frames, where a frame lasts 0.25 s, so a delay turns into an exact number of
 * frames. Setting timeScale to 0 separates waits in game time from waits in real time. The hub,
 * the pause state and the scene event are reached through static members, so a handler that
 * captures a test's locals has to be taken off before the test ends.
 */
#include "framework/core/lumora.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::testing {
namespace {

class LumoraTest : public FrameworkTest {};

/// The shape of a UI button as the pause listeners use it.
class FakeButton : public qe::ComponentOf<FakeButton> {
 public:
  FakeButton() = default;
  // Copies the base part and leaves onClick freshly built, so handlers on the original do not come
  // along.
  FakeButton(const FakeButton& o) : qe::ComponentOf<FakeButton>(o) {}
  qe::Event<> onClick;
};

static_assert(PauseButton<qe::Button>, "the engine's UI button drives the pause listeners");

/// A component whose own routine waits through Lumora::WaitFor.
class Waiter : public qe::ComponentOf<Waiter> {
 public:
  // The routine writes to done through this after its wait, so the component has to outlive the
  // routine.
  qe::Routine WaitThenMark(float delay) {
    co_await Lumora::WaitFor(delay);
    done = true;
  }
  bool done = false;
};

// Instance() also starts the hub. The subscriber count of 1 is the probe for a repeated start,
// since subscribing again would make it 2, and equal addresses after the load show that the same
// hub lives on.
TEST_F(LumoraTest, FirstUseStartsTheHubOnceOnAnObjectThatSurvivesSceneLoads) {
  engine.RegisterScene("next", [](qe::Engine& e) { e.CreateGameObject("level"); });
  Lumora& hub = Lumora::Instance();
  EXPECT_TRUE(hub.IsStarted());
  EXPECT_EQ(hub.gameObject().name(), "<---[Lumora Engine] version 1.2.0---> (Singleton)");
  EXPECT_EQ(Lumora::onSceneChanged.Count(), 1);
  auto* manager = hub.interpolationManager();
  Lumora::StartEngine();
  EXPECT_EQ(hub.interpolationManager(), manager) << "a second start does nothing";
  EXPECT_EQ(Lumora::onSceneChanged.Count(), 1);
  engine.LoadSceneNow("next");
  EXPECT_EQ(&Lumora::Instance(), &hub);
  EXPECT_FALSE(Lumora::IsPaused());
}

TEST_F(LumoraTest, ForRunsEveryFrameForItsDurationThenTheCallback) {
  int actions = 0;
  int callbacks = 0;
  Lumora::For(0.f, [&] { ++actions; }, [&] { ++callbacks; });
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(callbacks, 1) << "duration 0: only the callback, within the call";

  callbacks = 0;
  // The first action runs inside the call, then one per frame; the frame that completes the time
  // runs the callback and no action. For 1 s that is 1 + 3 actions, with the callback in frame 4.
  Lumora::For(1.f, [&] { ++actions; }, [&] { ++callbacks; });
  EXPECT_EQ(actions, 1) << "first action within the call";
  Frames(3);
  EXPECT_EQ(actions, 4);
  EXPECT_EQ(callbacks, 0);
  Frames(1);
  EXPECT_EQ(actions, 4);
  EXPECT_EQ(callbacks, 1);
  // Continues from 4 actions: one in the call and one in the first frame make 6, and the second
  // frame completes the 0.5 s.
  Lumora::For(0.5f, [&] { ++actions; });  // no callback is fine
  Frames(3);
  EXPECT_EQ(actions, 6);
}

TEST_F(LumoraTest, GameTimeActionsWaitOutAPauseButRealTimeOnesDoNot) {
  int game = 0;
  int real = 0;
  int gameAfter = 0;
  int realAfter = 0;
  engine.time().timeScale = 0.f;
  Lumora::For(0.5f, [] {}, [&] { ++game; });
  Lumora::ForRealTime(0.5f, [] {}, [&] { ++real; });
  Lumora::After(0.5f, [&] { ++gameAfter; });
  Lumora::AfterRealTime(0.5f, [&] { ++realAfter; });
  // Four frames are 1 s of real time, twice the wait, while game time stands still. The three
  // frames after the scale returns give 0.75 s of game time, enough for the other two.
  Frames(4);
  EXPECT_EQ(game + gameAfter, 0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(realAfter, 1);
  engine.time().timeScale = 1.f;
  Frames(3);
  EXPECT_EQ(game, 1);
  EXPECT_EQ(gameAfter, 1);
}

TEST_F(LumoraTest, WhileRunsPerPhysicsStepAndWhenFiresOnce) {
  int actions = 0;
  int callbacks = 0;
  Lumora::While([] { return false; }, [&] { ++actions; }, [&] { ++callbacks; });
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(callbacks, 1) << "false at once: only the callback, within the call";

  int budget = 10;
  callbacks = 0;
  // The call runs the first action and leaves a budget of 9. Nine of the 12 physics steps in the
  // next frame use that up, and the following check finds the condition false and runs the
  // callback, so one frame is enough for both results.
  Lumora::While([&] { return budget > 0; }, [&] { --budget; ++actions; }, [&] { ++callbacks; });
  EXPECT_EQ(actions, 1);
  Frames(1);  // 0.25 s: 12 physics steps of 0.02 s
  EXPECT_EQ(actions, 10);
  EXPECT_EQ(callbacks, 1);

  bool ready = false;
  int fired = 0;
  Lumora::When([&] { return ready; }, [&] { ++fired; });
  Frames(2);
  EXPECT_EQ(fired, 0);
  ready = true;
  Frames(3);
  EXPECT_EQ(fired, 1);
}

TEST_F(LumoraTest, SlowMotionScalesTimeAndPhysicsForRealSecondsThenRestores) {
  int done = 0;
  // A factor of 4 divides timeScale and the physics step alike, so a slowed frame still holds as
  // many steps. The length counts real seconds: 2 s are 8 frames, and 7 frames stop short of it.
  Lumora::SlowMotion(2.f, 4, [&] { ++done; });
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.25f);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.25f * 0.02f);
  Frames(7);  // 1.75 real seconds
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.25f);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(engine.time().timeScale, 1.f);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
  EXPECT_EQ(done, 1);

  // A factor of zero or below leaves time alone and drops the callback as well: done stays at 1
  // although 10 frames outlast the 2 s.
  for (int factor : {0, -3}) {
    Lumora::SlowMotion(2.f, factor, [&] { ++done; });
    Frames(10);
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(LumoraTest, LoadLevelAfterDelayUnfreezesAtOnceThenClearsAndLoads) {
  int built = 0;
  engine.RegisterScene("level2", [&](qe::Engine& e) {
    ++built;
    e.CreateGameObject("level2 root");
  });
  int changed = 0;
  // The fixture serves as the owner key by which the handler is removed at the end; the event is
  // static, while the handler refers to the local changed.
  Lumora::onSceneChanged.Subscribe([&] { ++changed; }, this);
  int pending = 0;
  // Left waiting on the hub on purpose. The 50 frames after the load make 12.5 s, so this would
  // have fired if the load had not cleared it.
  Lumora::After(10.f, [&] { ++pending; });
  engine.time().timeScale = 0.f;

  Lumora::LoadLevelAfterDelay("level2", 1.f);
  EXPECT_EQ(engine.time().timeScale, 1.f);
  Frames(3);
  EXPECT_EQ(built, 0);
  Frames(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(engine.activeSceneName(), "level2");
  EXPECT_NE(engine.Find("level2 root"), nullptr);
  Frames(50);
  EXPECT_EQ(pending, 0) << "the hub's routines were cleared";

  // An unknown scene is no scene change.
  Lumora::LoadLevelAfterDelay("nowhere", 0.f);
  Frames(2);
  EXPECT_EQ(changed, 1);
  Lumora::onSceneChanged.UnsubscribeOwner(this);
}

TEST_F(LumoraTest, OneButtonPauseListenerToggles) {
  FakeButton& button = engine.CreateGameObject("pause").AddComponent<FakeButton>();
  int in = 0;
  int out = 0;
  Lumora::AddPauseListener(button, [&] { ++in; }, [&] { ++out; });
  button.onClick.Invoke();
  EXPECT_TRUE(Lumora::IsPaused());
  EXPECT_TRUE(Lumora::IsOnPause());
  EXPECT_EQ(engine.time().timeScale, 0.f);
  button.onClick.Invoke();
  EXPECT_FALSE(Lumora::IsPaused());
  EXPECT_EQ(engine.time().timeScale, 1.f);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(out, 1);

  // Handlers accumulate: a second listener on the same button flips the flag back.
  Lumora::AddPauseListener(button, [&] { ++in; }, [&] { ++out; });
  // One click now runs both handlers: the first pauses and the second resumes, so the flag ends
  // where it began and in + out goes from 2 to 4.
  button.onClick.Invoke();
  EXPECT_FALSE(Lumora::IsPaused());
  EXPECT_EQ(in + out, 4);
}

TEST_F(LumoraTest, TwoButtonPauseListenerHidesAndShowsThePauseButton) {
  FakeButton& pause = engine.CreateGameObject("pause").AddComponent<FakeButton>();
  FakeButton& resume = engine.CreateGameObject("resume").AddComponent<FakeButton>();
  std::vector<std::string> calls;
  // The pause button's object is inactive for as long as the pause lasts, so it takes the second
  // button to bring it back.
  Lumora::AddPauseListener(pause, resume, [&] { calls.push_back("in"); }, [&] { calls.push_back("out"); });
  pause.onClick.Invoke();
  EXPECT_TRUE(Lumora::IsPaused());
  EXPECT_EQ(engine.time().timeScale, 0.f);
  EXPECT_FALSE(pause.gameObject().activeSelf());
  resume.onClick.Invoke();
  EXPECT_FALSE(Lumora::IsPaused());
  EXPECT_FALSE(Lumora::IsOnPause());
  EXPECT_TRUE(pause.gameObject().activeSelf());
  EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));

  // Frozen game time counts as a pause on its own.
  engine.time().timeScale = 0.f;
  EXPECT_TRUE(Lumora::IsOnPause());
  EXPECT_FALSE(Lumora::IsPaused());
}

TEST_F(LumoraTest, RandomNumberLessValueNeverGivesTheProhibitedValue) {
  EXPECT_EQ(Lumora::RandomNumberLessValue(3, 3, 4), 3);
  // The range holds one value and that one is prohibited, so nothing is left to draw and the
  // result is 0.
  EXPECT_EQ(Lumora::RandomNumberLessValue(3, 3, 3), 0);
  std::set<int> seen;
  // With four possible values, 400 draws make a missing one practically impossible, so the exact
  // set can be compared.
  for (int k = 0; k < 400; ++k) seen.insert(Lumora::RandomNumberLessValue(-2, 2, 0));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 1, 2})) << "both ends included";
  // A reversed range is the same range (and must not spin forever).
  for (int k = 0; k < 50; ++k) EXPECT_EQ(Lumora::RandomNumberLessValue(5, 4, 5), 4);
}

TEST_F(LumoraTest, RandomNumberLessValuesSkipsTheListAndReportsAFullOne) {
  // Here the lower bound has to be below the upper one: 3 to 3 gives 0 although 3 is not on the
  // list, and 5 to 3 is not turned round.
  EXPECT_EQ(Lumora::RandomNumberLessValues(3, 3, {1, 2}), 0);
  EXPECT_EQ(Lumora::RandomNumberLessValues(5, 3, {}), 0);
  std::set<int> seen;
  // The list may repeat a number or name one outside the range, as 3 and 9 do here.
  for (int k = 0; k < 400; ++k) seen.insert(Lumora::RandomNumberLessValues(0, 5, {1, 3, 3, 9}));
  EXPECT_EQ(seen, (std::set<int>{0, 2, 4, 5}));

  // A result of 0 can also be an ordinary draw, as in the range 0 to 5 above, so the logged line
  // is what tells a full list apart.
  EnableFrameworkLog();
  EXPECT_EQ(Lumora::RandomNumberLessValues(1, 3, {3, 1, 2, 7}), 0);
  EXPECT_EQ(CountLines("The prohibed values list contains all number in the given range."), 1);
}

TEST_F(LumoraTest, RandomColorsStayInTheirBounds) {
  for (int k = 0; k < 200; ++k) {
    const Color c = Lumora::RandomColor();
    EXPECT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1);
    EXPECT_EQ(c.a, 1.f);
    // The first three arguments are upper bounds for red, green and blue, the fourth is a lower
    // bound for alpha; a bound of 0 therefore forces blue to exactly 0.
    const Color d = Lumora::RandomColor(0.5f, 0.1f, 0.f, 0.8f);
    EXPECT_TRUE(d.r >= 0 && d.r <= 0.5f && d.g >= 0 && d.g <= 0.1f && d.b == 0 && d.a >= 0.8f && d.a <= 1.f);
  }
}

TEST_F(LumoraTest, HexToColorParsesSixDigitsAndReportsTheRest) {
  struct Case {
    const char* text;
    Color expected;
  };
  const Color orange{1.f, 128.f / 255.f, 0.f, 1.f};
  const Color black{0.f, 0.f, 0.f, 1.f};
  // Each # is dropped wherever it stands and digits after the sixth are ignored, so AA does not
  // reach alpha. Too few digits or a character that is not hexadecimal gives opaque black and one
  // report, which makes four reports for these eight texts.
  const Case cases[] = {
      {"#FF8000", orange}, {"ff8000", orange}, {"#FF8000AA", orange}, {"##FF#80#00", orange},
      {"#00000z", black},  {"FF80", black},    {"", black},           {"GG8000", black},
  };
  EnableFrameworkLog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lumora::HexToColor(c.text), c.expected);
  }
  EXPECT_EQ(CountLines(" is not a hexadecimal color"), 4);
  EXPECT_EQ(CountLines("FF80 is not a hexadecimal color"), 1);
  EXPECT_EQ(CountLines("(context: <---[Lumora Engine] version 1.2.0---> (Singleton))"), 4);
  EXPECT_EQ(Lumora::HexToColor("{0}{"), black) << "braces in the text are not a format";
  EXPECT_EQ(CountLines("{0}{ is not a hexadecimal color"), 1);
}

TEST_F(LumoraTest, LoggingSwitchNeedsTheEditorAndThePersistedValue) {
  EXPECT_FALSE(Lumora::EnableLog()) << "a device never logs";
  EditorHooks::EnterEditor(false);
  EXPECT_TRUE(Lumora::EnableLog()) << "an absent key reads as on";
  Lumora::SetEnableLog(false);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.GetInt("ENABLE_LOG", -1), 0);
  EXPECT_FALSE(Lumora::EnableLog());
  Lumora::SetEnableLog(true);
  EXPECT_EQ(store.GetInt("ENABLE_LOG", -1), 1);
  EXPECT_TRUE(Lumora::EnableLog());
  store.SetInt("ENABLE_LOG", 2);
  EXPECT_FALSE(Lumora::EnableLog()) << "only 1 means on";
}

TEST_F(LumoraTest, WaitForIsARealTimeWaitInsideCallersRoutines) {
  Waiter& w = engine.CreateGameObject("waiter").AddComponent<Waiter>();
  // With game time frozen, done can turn true after two frames only if the wait counts real
  // seconds.
  engine.time().timeScale = 0.f;
  w.StartRoutine(w.WaitThenMark(0.5f));
  Frames(1);
  EXPECT_FALSE(w.done);
  Frames(1);
  EXPECT_TRUE(w.done);

  Waiter& now = engine.CreateGameObject("now").AddComponent<Waiter>();
  now.StartRoutine(now.WaitThenMark(0.f));
  EXPECT_TRUE(now.done) << "no wait for a delay of 0";
}

TEST_F(LumoraTest, DORoutineRunsOnTheHubAndClearStopsIt) {
  Waiter& w = engine.CreateGameObject("waiter").AddComponent<Waiter>();
  // The routine belongs to w but runs on the hub, so Clear stops it while w lives on. The four
  // frames that follow are twice the wait.
  EXPECT_NE(Lumora::DORoutine(w.WaitThenMark(0.5f)), 0);
  Lumora::Clear();
  Frames(4);
  EXPECT_FALSE(w.done);
  Lumora::DORoutine(w.WaitThenMark(0.5f));
  Frames(2);
  EXPECT_TRUE(w.done);
}

TEST_F(LumoraTest, TestPerformanceRunsTheTaskTheGivenTimes) {
  int runs = 0;
  const float ms = Lumora::TestPerformance(1000, [&] { ++runs; });
  EXPECT_EQ(runs, 1000);
  EXPECT_GE(ms, 0.f);
  // The round trip through an integer leaves the value unchanged only if it has no fraction.
  EXPECT_EQ(ms, static_cast<float>(static_cast<long long>(ms))) << "whole milliseconds";
  EXPECT_EQ(Lumora::TestPerformance(0, [&] { ++runs; }), 0.f);
  EXPECT_EQ(runs, 1000);
}

}  // namespace
}  // namespace LumoraEngine::testing
