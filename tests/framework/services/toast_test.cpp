/*
 * Checks on-screen messages from the call that shows them to the step that hides them. A message
 * goes up through the static MakeText, frames of 0.25 s then move time on, and the tests read
 * visibility, text and position back from the shared Toast instance. Timing, scene changes,
 * placement and style are each covered, so the frame counts depend on how long each message lasts.
 */
#include "framework/services/toast.h"

#include <gtest/gtest.h>

#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

class ToastTest : public ServicesTest {};

TEST_F(ToastTest, ADefaultMessageShowsAtTheBottomCentreForThreeSecondsAndIsReported) {
  Toast::MakeText("Press again to Quit !");
  EXPECT_TRUE(Toast::IsVisible());
  Toast& toast = Toast::Instance();
  EXPECT_EQ(toast.mPosition, Position::BottomCenter);
  const auto events = Events("toast");
  // An assert, not an expect, because the next lines index events[0] and an empty list must stop
  // the test first.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["text"], "Press again to Quit !");
  EXPECT_EQ(events[0]["position"], "BottomCenter");
  Frames(11);  // 2.75 s
  EXPECT_TRUE(Toast::IsVisible());
  // Thirteen frames make 3.25 s, one frame beyond the 3 s limit.
  Frames(2);
  EXPECT_FALSE(Toast::IsVisible());
  EXPECT_EQ(toast.text, "");
}

TEST_F(ToastTest, TheFirstMessagesHideStepAlsoHidesALaterOne) {
  Toast::MakeText("one");
  Frames(8);  // 2 s
  Toast::MakeText("two", Position::Center);
  Frames(3);
  EXPECT_TRUE(Toast::IsVisible());
  // Now 3.25 s after "one" but only 1.25 s after "two", whose own three seconds are not over.
  Frames(2);  // 1 s after "two": the hide step of "one" runs
  EXPECT_FALSE(Toast::IsVisible());
}

TEST_F(ToastTest, ASceneChangeHidesTheMessage) {
  engine.RegisterScene("Next", [](qe::Engine&) {});
  // The long duration of 5 s rules out a timed hide within the single frame below.
  Toast::MakeText("bye", Toast::LENGHT_LONG);
  Lumora::LoadLevelAfterDelay("Next", 0);
  Frames(1);
  EXPECT_FALSE(Toast::IsVisible());
}

TEST_F(ToastTest, AMessageAfterASceneChangeOutlivesTheHideStepsOfTheOldScene) {
  engine.RegisterScene("Next", [](qe::Engine&) {});
  Toast::MakeText("bye");  // its hide step would come 3 s from now
  Lumora::LoadLevelAfterDelay("Next", 0);
  Frames(1);
  Toast::MakeText("hello", Toast::LENGHT_LONG);
  Frames(12);  // past the first message's 3 s
  EXPECT_TRUE(Toast::IsVisible());
  EXPECT_EQ(Toast::Instance().text, "hello");
  // 12 + 9 frames are 5.25 s after "hello".
  Frames(9);  // past the second one's 5 s
  EXPECT_FALSE(Toast::IsVisible());
}

TEST_F(ToastTest, TheNinePositionsPlaceTheBoxOnTheScreen) {
  struct Case {
    Position p;
    float x, y;
  };
  // Screen 1081 x 1921 (odd, so the halves round down), box 201 x 51.
  const Case cases[] = {
      {Position::TopLeft, 0, 0},          {Position::TopRight, 880, 0},         {Position::TopCenter, 439.5f, 0},
      {Position::BottomLeft, 0, 1870},    {Position::BottomRight, 880, 1870},   {Position::BottomCenter, 439.5f, 1870},
      {Position::Center, 439.5f, 934.5f}, {Position::CenterLeft, 0, 934.5f},    {Position::CenterRight, 880, 934.5f},
  };
  for (const Case& c : cases) {
    // Only the screen's half is rounded down: 1081 / 2 gives 540, less 100.5 for half the box is
    // 439.5.
    const qe::UIRect r = Toast::Place(c.p, {201, 51}, {1081, 1921});
    EXPECT_FLOAT_EQ(r.x, c.x) << PositionName(c.p);
    EXPECT_FLOAT_EQ(r.y, c.y) << PositionName(c.p);
    EXPECT_FLOAT_EQ(r.width, 201);
    EXPECT_FLOAT_EQ(r.height, 51);
  }
}

TEST_F(ToastTest, TheDefaultStyleIsWhiteCentredEighteenPixelTextAndTheBoxIsFivePixelsTaller) {
  const qe::UIBoxStyle& style = Toast::Style();
  EXPECT_EQ(style.fontSize, 18);
  EXPECT_EQ(style.alignment, qe::TextAnchor::MiddleCenter);
  EXPECT_EQ(style.textColor, qe::Color::White());
  Toast::MakeText("hello", Position::TopLeft);
  // Measured with the toast's own style, since the box must match this text's width exactly.
  const qe::Vec2 size = qe::UIImmediate::CalcSize("hello", style);
  const qe::UIRect box = Toast::Instance().MessageBox({1080, 1920});
  EXPECT_FLOAT_EQ(box.width, size.x);
  EXPECT_FLOAT_EQ(box.height, size.y + 5);
}

}  // namespace
}  // namespace LumoraEngine::testing
