#include "framework/services/timer.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

// Frames are 0.25 s; one runs first so that a run started from the test sees a frame's
// step, as one started from a component's update does.
class TimerTest : public ServicesTest {
 protected:
  TimerTest() { Frames(1); }
  qe::GameObject& ui = engine.CreateGameObject("Bar");
  qe::UIImage& bar = ui.AddComponent<qe::UIImage>();
  qe::UIText& label = engine.CreateGameObject("Label").AddComponent<qe::UIText>();
  const qe::Color start{0, 1, 0, 1};
  const qe::Color end{1, 0, 0, 1};
};

TEST_F(TimerTest, AReversedTimerCountsDownWholeSecondsAndEndsTheFrameAfterZero) {
  int ended = 0;
  Timer& timer = Timer::NewTimer(&bar, 10, &label, [&] { ++ended; }, true);
  timer.ResetTimer();
  EXPECT_EQ(label.text, "10");
  timer.StartTimer();
  EXPECT_EQ(label.text, "9");  // the first step runs at once
  EXPECT_LT(bar.fillAmount(), 1.f);
  std::string previous = label.text;
  int frames = 0;
  while (ended == 0 && frames < 100) {
    previous = label.text;
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(previous, "0");          // the last step showed 0 ...
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.f);
  EXPECT_NEAR(frames, 40, 1);        // ... and onEnd came one frame after it
  Frames(4);
  EXPECT_EQ(ended, 1);               // once per run
}

TEST_F(TimerTest, TheBarTurnsToTheEndColourWhenThreeQuartersHavePassed) {
  Timer& timer = Timer::NewTimer(&bar, 4, false);
  timer.startsColor = start;
  timer.endsColor = end;
  timer.StartTimer();  // 0.0625 per frame of 0.25 s
  Frames(10);          // t = 0.6875 after the start step and ten frames
  EXPECT_EQ(bar.color, start);
  Frames(1);           // t = 0.75: 3 s have passed
  EXPECT_EQ(bar.color, end);
}

TEST_F(TimerTest, PercentageLabelsCountUpAndPausingHoldsTheBar) {
  Timer& timer = Timer::NewTimer(&bar, 2, &label, false);
  timer.type = TimerType::ProgressBar;
  timer.StartTimer();
  EXPECT_EQ(label.text, "12%");  // 0.25 s of 2 s
  timer.PauseTimer();
  Frames(3);
  EXPECT_EQ(label.text, "12%");
  timer.ResumeTimer();
  Frames(1);
  EXPECT_EQ(label.text, "25%");
  timer.StopTimer();
  Frames(2);
  EXPECT_EQ(label.text, "25%");
}

TEST_F(TimerTest, AnAutoRestartingTimerRunsAgainAfterEachEnd) {
  qe::GameObject& obj = engine.CreateGameObject("Auto");
  obj.SetActive(false);
  Timer& timer = obj.AddComponent<Timer>();
  timer.progressBar = &bar;
  timer.maxValue = 1;
  timer.startOnAwake = true;
  timer.autoRestart = true;
  int ends = 0;
  timer.onEnd.Subscribe([&] { ++ends; });
  obj.SetActive(true);
  EXPECT_EQ(bar.type, qe::UIImage::Type::Filled);
  // Four frames a run: the frame that ends a run starts the next, whose first step runs at once.
  Frames(11);
  EXPECT_EQ(ends, 2);
  Frames(1);
  EXPECT_EQ(ends, 3);
}

TEST_F(TimerTest, ABarOrLabelDestroyedDuringARunIsLeftAlone) {
  // Either target goes away mid-run; the run goes on (and ends) without touching it. Under
  // the sanitizer build a write through a stale pointer is a heap-use-after-free.
  for (const bool barGoes : {true, false}) {
    SCOPED_TRACE(barGoes ? "bar destroyed" : "label destroyed");
    qe::GameObject& barObj = engine.CreateGameObject("RunBar");
    qe::UIImage& runBar = barObj.AddComponent<qe::UIImage>();
    qe::GameObject& labelObj = engine.CreateGameObject("RunLabel");
    qe::UIText& runLabel = labelObj.AddComponent<qe::UIText>();
    int ended = 0;
    Timer& timer = Timer::NewTimer(&runBar, 1, &runLabel, [&] { ++ended; }, false);
    timer.StartTimer();
    Frames(1);
    engine.Destroy(barGoes ? barObj : labelObj);
    EXPECT_FALSE(barGoes ? static_cast<bool>(timer.progressBar) : static_cast<bool>(timer.label));
    Frames(6);  // deleted at the end of the first of them; the run ends in the fifth
    EXPECT_EQ(ended, 1);
    if (barGoes) {
      EXPECT_EQ(runLabel.text, "1");  // the label still follows the run
    } else {
      EXPECT_FLOAT_EQ(runBar.fillAmount(), 1.f);
    }
    engine.Destroy(barGoes ? labelObj : barObj);
    engine.Destroy(timer.gameObject());
    Frames(1);
  }
}

TEST_F(TimerTest, ATimerOfNoLengthEndsInsteadOfDividingByZero) {
  int ended = 0;
  Timer& timer = Timer::NewTimer(&bar, 0, &label, [&] { ++ended; }, false);
  timer.type = TimerType::ProgressBar;
  timer.StartTimer();
  EXPECT_EQ(label.text, "100%");
  Frames(1);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace LumoraEngine::testing
