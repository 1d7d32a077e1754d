// The editor-time paths, with the editor switched on and its clock and frame delta
// supplied by the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/editor_routine.h"
#include "framework/core/lumora.h"
#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::testing {
namespace {

using Interpolations::Interpolable;

// The base constructor resets the editor hooks before this one sets them, so the order of
// inheritance matters, and the base destructor resets them again. The lambdas read the members at
// call time, so a test that assigns `clock` or `delta` changes what the framework sees on its next
// read.
class EditorTimeTest : public FrameworkTest {
 protected:
  EditorTimeTest() {
    EditorHooks::EnterEditor(false);
    EditorHooks::SetClock([this] { return clock; });
    EditorHooks::SetDeltaTime([this] { return delta; });
  }
  /// One editor tick after `dt` seconds of the editor clock.
  void Ticks(int n, float dt = 0.25f) {
    // Time moves before the event fires, so handlers already see the new clock and delta during
    // their tick.
    for (int i = 0; i < n; ++i) {
      clock += dt;
      delta = dt;
      Lumora::editorUpdate.Invoke();
    }
  }
  double clock = 100.0;
  float delta = 0.f;
};

class Stepper {
 public:
  qe::Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await EditorWaitForSeconds(0.5f);
    log->push_back("after wait");
    co_await qe::NextFrame{};
    log->push_back("end");
  }
};

TEST_F(EditorTimeTest, EditorClockAndDeltaComeFromTheHooks) {
  EXPECT_FLOAT_EQ(Lumora::EditorTimeSinceStartup(), 100.f);
  clock = 101.5;
  EXPECT_FLOAT_EQ(Lumora::EditorTimeSinceStartup(), 101.5f);
  delta = 0.125f;
  EXPECT_EQ(Lumora::EditorDeltaTime(), 0.125f);
  // The wait is made at 101.5 for one second. It holds while the clock stands still and is over at
  // exactly 102.5, so reaching the end time counts as done.
  EditorWaitForSeconds wait(1.f);
  EXPECT_TRUE(wait.keepWaiting());
  clock = 102.5;
  EXPECT_FALSE(wait.keepWaiting());
}

TEST_F(EditorTimeTest, EditorRoutineAdvancesOnTicksAndWaitsOnTheEditorClock) {
  std::vector<std::string> log;
  Stepper s;
  std::shared_ptr<EditorRoutine> r = Lumora::DOEditorRoutine(s.Steps(&log));
  EXPECT_TRUE(r->IsRunning());
  EXPECT_TRUE(log.empty()) << "the body starts at the first tick";
  Ticks(1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  // The wait began in the first tick, at 100.25, and runs to 100.75. This tick brings the clock to
  // 100.5, so the body must not resume yet.
  Ticks(1);
  ASSERT_EQ(log.size(), 1u);
  Ticks(1);  // 0.5 s of editor time
  ASSERT_EQ(log, (std::vector<std::string>{"begin", "after wait"}));
  Ticks(1);
  EXPECT_EQ(log.back(), "end");
  EXPECT_FALSE(r->IsRunning());
  // A finished routine has to take its handler off the event, or later ticks would keep calling
  // it.
  EXPECT_EQ(Lumora::editorUpdate.Count(), 0);

  log.clear();
  auto stopped = Lumora::DOEditorRoutine(s.Steps(&log));
  stopped->Stop();
  Ticks(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(EditorTimeTest, StoppedEditorInterpolationsRunOnTicksOutsideThePools) {
  std::vector<float> values;
  std::vector<std::string> events;
  auto i = Lumora::To<float>(0.f, 1.f, 1.f, [&values](float v) { values.push_back(v); });
  i->SetStartDelay(0.5f)
      .SetRepeatCount(1)
      .SetLoopType(Interpolations::LoopTypes::Reverse)
      .SetStartCallback([&events](Interpolable&) { events.push_back("start"); })
      .SetTerminateCallback([&events](Interpolable&) { events.push_back("terminate"); });
  i->Start();
  EXPECT_TRUE(i->IsCached()) << "never pooled";
  // Twenty frames are five engine seconds, more than the delay and both cycles need, so an
  // engine-driven run would have left values here.
  Frames(20);
  EXPECT_TRUE(values.empty()) << "the frame loop does not drive it";
  Ticks(1);
  EXPECT_TRUE(events.empty()) << "the delay counts editor seconds";
  Ticks(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  EXPECT_EQ(values, (std::vector<float>{0.25f}));
  // The first step shared a tick with the end of the delay. Seven more make eight steps, four up
  // and four down, with no idle tick between the cycles. Termination takes one further tick.
  Ticks(7);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f, 0.75f, 0.5f, 0.25f, 0.f}));
  EXPECT_EQ(events.size(), 1u);
  Ticks(1);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "terminate"}));
  EXPECT_TRUE(i->IsTerminated());
  EXPECT_EQ(engine.FindObjectsOfType<Lumora>().size(), 0u) << "no hub was needed";
}

}  // namespace
}  // namespace LumoraEngine::testing
