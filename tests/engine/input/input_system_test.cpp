/*
 * Checks that pointer and key events fed in between frames reach game code in the right phase and
 * for the right length of time. Poller counts what it sees of a press in FixedUpdate and in
 * Update, since a frame may hold no physics step or several.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace {

// Counts what a physics-step poller and an Update poller see.
struct Poller : qe::ComponentOf<Poller> {
  qe::InputSystem* input = nullptr;
  int stepBegan = 0, stepMouseDown = 0, updateBegan = 0;
  void FixedUpdate() override {
    if (input->touchCount() > 0 && input->GetTouch(0).phase == qe::TouchPhase::Began) ++stepBegan;
    if (input->GetMouseButtonDown(0)) ++stepMouseDown;
  }
  void Update() override {
    if (input->touchCount() > 0 && input->GetTouch(0).phase == qe::TouchPhase::Began) ++updateBegan;
  }
};

struct InputFixture : ::testing::Test {
  qe::Engine engine;
  qe::InputSystem& input = engine.AddSystem<qe::InputSystem>();
  Poller& poller = engine.CreateGameObject("P").AddComponent<Poller>();
  // Both of Poller's callbacks use this pointer without a null check, so it must be set before the
  // first frame runs.
  InputFixture() { poller.input = &input; }
  void Tap() {
    input.PointerDown(0, {10, 10});
    engine.Frame(0.02);
    // The release goes in after the frame, so that frame still sees the pointer held.
    input.PointerUp(0, {10, 10});
  }
};

TEST_F(InputFixture, BeganTouchSeenByExactlyOnePhysicsStep) {
  // Frames with 0, 1 and 3 physics steps.
  for (double dt : {0.005, 0.02, 0.06}) {
    poller.stepBegan = poller.stepMouseDown = poller.updateBegan = 0;
    input.PointerDown(0, {5, 5});
    engine.Frame(dt);
    // With 0.005 s no step has run yet, so the press must outlast its own release until a step can
    // see it. With 0.06 s, only one of the three steps may report it.
    input.PointerUp(0, {5, 5});
    for (int i = 0; i < 5; ++i) engine.Frame(0.02);
    EXPECT_EQ(poller.stepBegan, 1) << dt;
    EXPECT_EQ(poller.stepMouseDown, 1) << dt;
    // Only a lower limit, since Update may see the same Began in more than one frame while it
    // waits for a step.
    EXPECT_GE(poller.updateBegan, 1) << dt;
    EXPECT_EQ(input.touchCount(), 0) << dt;
  }
}

TEST_F(InputFixture, PressHandlerRunsInInputPhaseBeforePhysics) {
  std::vector<std::string> order;
  input.SetPressHandler([&](qe::Vec2 p) { order.push_back("ui " + std::to_string(static_cast<int>(p.x))); });
  // A local struct can't use the test's local variables, so the log and the input system are
  // passed in as pointers.
  struct Probe : qe::ComponentOf<Probe> {
    std::vector<std::string>* order = nullptr;
    qe::InputSystem* input = nullptr;
    void FixedUpdate() override {
      if (input->GetMouseButtonDown(0)) order->push_back("step");
    }
  };
  auto& probe = engine.CreateGameObject("Q").AddComponent<Probe>();
  probe.order = &order;
  probe.input = &input;
  Tap();
  EXPECT_EQ(order, (std::vector<std::string>{"ui 10", "step"}));
}

TEST_F(InputFixture, KeysPressedThisFrameOnly) {
  input.KeyDown("escape");
  engine.Frame(0.02);
  EXPECT_TRUE(input.GetKeyDown("escape"));
  EXPECT_TRUE(input.GetKey("escape"));
  engine.Frame(0.02);
  // The key is still held here; only the frame that took in the press reports it as newly down.
  EXPECT_FALSE(input.GetKeyDown("escape"));
  input.KeyUp("escape");
  engine.Frame(0.02);
  EXPECT_FALSE(input.GetKey("escape"));
}

}  // namespace
