/*
 * Feeds pointer and arrow key input to the engine and checks which touch events the manager
 * raises, and in which order. Each event appends one letter to a shared string, so SL means a
 * touch of the screen followed by left. Swipes and taps use the same drag helper, a tap being a
 * drag without travel. The letters add up over several gestures unless a test clears the string.
 */
#include "framework/services/input_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/platform_services.h"
#include "engine/platform/null_device_info.h"
#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

class InputManagerTest : public ServicesTest {
 protected:
  InputManagerTest() {
    manager.mobileInput = MobileInput::SWIP;
    InputManager::OnTouchScreen.Subscribe([this] { raised += "S"; }, this);
    InputManager::OnTouchLeft.Subscribe([this] { raised += "L"; }, this);
    InputManager::OnTouchRight.Subscribe([this] { raised += "R"; }, this);
    InputManager::OnTouchUp.Subscribe([this] { raised += "U"; }, this);
    InputManager::OnTouchDown.Subscribe([this] { raised += "D"; }, this);
  }
  // The events are static and their handlers capture this, so they have to be removed before the
  // fixture dies; the owner passed to Subscribe identifies them.
  ~InputManagerTest() override {
    for (qe::Event<>* e : {&InputManager::OnTouchScreen, &InputManager::OnTouchLeft, &InputManager::OnTouchRight,
                           &InputManager::OnTouchUp, &InputManager::OnTouchDown})
      e->UnsubscribeOwner(this);
  }

  /// A touch from `from` to `to`, one frame down, one frame up.
  void Drag(qe::Vec2 from, qe::Vec2 to) {
    input.PointerDown(0, from);
    Frames(1);
    input.PointerMove(0, to);
    input.PointerUp(0, to);
    Frames(2);
  }

  InputManager& manager = InputManager::Instance();
  std::string raised;
};

TEST_F(InputManagerTest, ThresholdIsAFifthOfTheScreenHeightInWholePixels) {
  // A screen height of 1920 gives 1920 / 5 = 384.
  EXPECT_FLOAT_EQ(manager.dragDistance, 384.f);
}

TEST_F(InputManagerTest, BlockedInputRaisesNothing) {
  manager.OnGameEnded();
  input.PointerDown(0, {100, 100});
  PressKey("left");
  // Released while input is still blocked, so the SL below comes from the key alone.
  input.PointerUp(0, {100, 100});
  Frames(1);
  EXPECT_EQ(raised, "");
  manager.OnGameStarted();
  PressKey("left");
  EXPECT_EQ(raised, "SL");
}

TEST_F(InputManagerTest, OnlyTheFirstArrowOfAFrameCounts) {
  input.KeyDown("right");
  // Left wins although right went down earlier, so the first arrow goes by the manager's order of
  // checking, not by the order of the presses.
  input.KeyDown("left");
  Frames(1);
  EXPECT_EQ(raised, "SL");
}

TEST_F(InputManagerTest, APressWithoutADirectionIsATouchOfTheScreen) {
  input.PointerDown(0, {500, 500});
  Frames(1);
  EXPECT_EQ(raised, "S");
  input.PointerUp(0, {510, 500});  // a short drag: no swipe
  Frames(2);
  EXPECT_EQ(raised, "S");
}

struct SwipeCase {
  float dx, dy;
  const char* expected;  // what the end of the drag raises
};

TEST_F(InputManagerTest, SwipesAreLongerThanTheThresholdAndGoByTheDominantAxis) {
  // Positive dy is up. For {-500, 420} both axes pass the threshold of 384, but 500 is larger than
  // 420, and the negative sign makes it left.
  const SwipeCase cases[] = {
      {384, 0, ""},       // exactly the threshold: no swipe
      {385, 0, "SR"},     {-385, 0, "SL"}, {0, 385, "SU"}, {0, -385, "SD"},
      {400, 400, "SU"},   // equal travel counts as vertical
      {-500, 420, "SL"},  // the larger travel decides
  };
  for (const SwipeCase& c : cases) {
    raised.clear();
    Drag({540, 960}, {540 + c.dx, 960 + c.dy});
    EXPECT_EQ(raised, std::string("S") + c.expected) << c.dx << "," << c.dy;
  }
}

TEST_F(InputManagerTest, TapsGoByHalfOfTheScreenAndTheOrientation) {
  manager.mobileInput = MobileInput::TAP;
  Drag({100, 900}, {100, 900});
  Drag({900, 900}, {900, 900});
  EXPECT_EQ(raised, "SDSU");  // portrait: left half down, right half up

  qe::NullDeviceInfo device;
  device.SetOrientation(qe::ScreenOrientation::LandscapeLeft);
  qe::Platform::SetDevice(&device);
  raised.clear();
  Drag({100, 900}, {100, 900});
  Drag({900, 900}, {900, 900});
  // Must come before device goes out of scope, or the platform could be left with the address of a
  // dead object.
  qe::Platform::SetDevice(nullptr);
  EXPECT_EQ(raised, "SLSR");
}

}  // namespace
}  // namespace LumoraEngine::testing
