#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace {

using qe::Vec2;

struct PressTest : UIFixture {
  int lowerClicks = 0, upperClicks = 0;
  qe::Button* lower = nullptr;
  qe::Button* upper = nullptr;

  /// Two overlapping buttons; the upper one is the later sibling, so it is drawn on top.
  void MakeButtons() {
    lower = &qe::CreateButton("Lower", canvas, Box({10, 10}, {100, 50}), "L", qe::Color::White(), qe::Color::Black());
    upper = &qe::CreateButton("Upper", canvas, Box({60, 10}, {100, 50}), "U", qe::Color::White(), qe::Color::Black());
    lower->onClick.Subscribe([this] { ++lowerClicks; });
    upper->onClick.Subscribe([this] { ++upperClicks; });
  }
  void Tap(Vec2 p) {
    input.PointerDown(0, p);
    engine.Frame(1.0 / 60);
    input.PointerUp(0, p);
    engine.Frame(1.0 / 60);
  }
};

TEST_F(PressTest, TopMostElementTakesThePress) {
  MakeButtons();
  Tap({80, 30});  // where both overlap
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);
  Tap({20, 30});  // only the lower one
  EXPECT_EQ(lowerClicks, 1);
  Tap({190, 90});  // nothing there: the press reaches no UI
  EXPECT_EQ(ui.lastPressTarget(), nullptr);

  // A canvas with a higher sorting order is on top even when it was made first.
  auto& over = qe::CreateCanvas(engine, "Over", {kW, kH}, 0, 5);
  auto& overlay = qe::CreateButton("Overlay", over, Box({0, 0}, {200, 100}), "", qe::Color::White(), qe::Color::Black());
  canvas.GetComponent<qe::Canvas>()->sortingOrder = 1;
  int overlayClicks = 0;
  overlay.onClick.Subscribe([&] { ++overlayClicks; });
  Tap({80, 30});
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(upperClicks, 1);
}

TEST_F(PressTest, ClickRunsInTheInputPhaseBeforeThePhysicsSteps) {
  struct Probe : qe::ComponentOf<Probe> {
    const int* clicks = nullptr;
    int seenAtFirstStep = -1;
    void FixedUpdate() override {
      if (seenAtFirstStep < 0) seenAtFirstStep = *clicks;
    }
  };
  MakeButtons();
  auto& probe = engine.CreateGameObject("Probe").AddComponent<Probe>();
  probe.clicks = &lowerClicks;
  input.PointerDown(0, {20, 30});
  engine.Frame(0.03);  // one physics step this frame
  EXPECT_EQ(probe.seenAtFirstStep, 1);
  EXPECT_TRUE(input.GetMouseButton(0));  // game code still sees the touch
}

TEST_F(PressTest, BackdropSwallowsPressesMeantForWhatLiesUnderIt) {
  MakeButtons();
  auto& backdrop = qe::CreateImage("Backdrop", canvas, qe::UIPlacement::Stretch(), qe::Color(0, 0, 0, 0));
  Tap({20, 30});
  EXPECT_EQ(lowerClicks, 0);
  EXPECT_EQ(ui.lastPressTarget(), &backdrop.gameObject());
  backdrop.raycastTarget = false;  // a backdrop that is only a tint lets presses through
  Tap({20, 30});
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(PressTest, HiddenOrNonBlockingElementsLetPressesFallThrough) {
  const std::pair<const char*, std::function<void(qe::Button&)>> cases[] = {
      {"inactive", [](qe::Button& b) { b.gameObject().SetActive(false); }},
      {"graphic disabled", [](qe::Button& b) { b.gameObject().GetComponent<qe::UIImage>()->SetEnabled(false); }},
      {"not a raycast target", [](qe::Button& b) { b.gameObject().GetComponent<qe::UIImage>()->raycastTarget = false; }},
      {"group does not block", [](qe::Button& b) { b.gameObject().AddComponent<qe::CanvasGroup>().blocksRaycasts = false; }},
  };
  for (const auto& [what, hide] : cases) {
    SCOPED_TRACE(what);
    lowerClicks = upperClicks = 0;
    for (auto* root : std::vector<qe::Transform*>(canvas.transform().children())) engine.Destroy(root->gameObject());
    engine.Frame(1.0 / 60);
    MakeButtons();
    hide(*upper);
    Tap({80, 30});
    EXPECT_EQ(upperClicks, 0);
    EXPECT_EQ(lowerClicks, 1);
  }
}

TEST_F(PressTest, NonInteractableButtonTakesThePressWithoutClicking) {
  MakeButtons();
  upper->interactable = false;
  Tap({80, 30});
  EXPECT_EQ(upperClicks, 0);
  EXPECT_EQ(lowerClicks, 0);  // the press does not pass on to the lower button
  upper->interactable = true;
  auto& group = canvas.AddComponent<qe::CanvasGroup>();
  group.interactable = false;  // a group above turns every control below it off
  Tap({80, 30});
  EXPECT_EQ(upperClicks, 0);
  EXPECT_FALSE(upper->Press());
  group.interactable = true;
  EXPECT_TRUE(upper->Press());
  EXPECT_EQ(upperClicks, 1);
}

TEST_F(PressTest, ClickPathTapsTheCentreAndReportsMissingOrHiddenElements) {
  MakeButtons();
  std::string error;
  EXPECT_FALSE(ui.ClickPath("Nowhere", &error));
  EXPECT_NE(error.find("no UI element"), std::string::npos);
  upper->gameObject().SetActive(false);
  EXPECT_FALSE(ui.ClickPath("Upper", &error));
  EXPECT_NE(error.find("not shown"), std::string::npos);
  EXPECT_FALSE(ui.ClickPath("Canvas/Upper", &error));
  EXPECT_NE(error.find("not shown"), std::string::npos);

  // The centre of Lower is (60, 35), clear of Upper now; the touch ends a frame later.
  ASSERT_TRUE(ui.ClickPath("Canvas/Lower", &error));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(lowerClicks, 1);
  EXPECT_TRUE(input.GetMouseButton(0));
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(input.GetMouseButton(0));

  // A bare name picks the shown one of two elements with that name.
  auto& second = qe::CreateButton("Upper", canvas, Box({150, 60}, {40, 30}), "", qe::Color::White(), qe::Color::Black());
  int secondClicks = 0;
  second.onClick.Subscribe([&] { ++secondClicks; });
  ASSERT_TRUE(ui.ClickPath("Upper", &error));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(secondClicks, 1);

  // An element slid off screen cannot be tapped.
  second.gameObject().GetComponent<qe::RectTransform>()->anchoredPosition.x = 720;
  EXPECT_FALSE(ui.ClickPath("Upper", &error));
  EXPECT_NE(error.find("off screen"), std::string::npos);
}

TEST_F(PressTest, SliderClampsRoundsAndFollowsTheDrag) {
  auto& slider = qe::CreateSlider("Volume", canvas, Box({0, 40}, {200, 20}), qe::Color::White(), qe::Color::White(),
                                  qe::Color::White());
  std::vector<float> seen;
  slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
  slider.SetValue(2);
  slider.SetValue(5);  // still clamped to 1: no second event
  slider.SetValue(-1);
  EXPECT_EQ(seen, (std::vector<float>{1, 0}));
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  slider.SetValue(3.4f);
  EXPECT_EQ(slider.value(), 3);

  slider.wholeNumbers = false;
  slider.maxValue = 1;
  input.PointerDown(0, {50, 50});  // a quarter along the handle area
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4);
  input.PointerMove(0, {150, 80});  // dragging may leave the slider vertically
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
  EXPECT_NEAR(slider.fillRect->anchorMax.x, 0.75f, 1e-4);
  EXPECT_NEAR(slider.handleRect->anchorMin.x, 0.75f, 1e-4);
  input.PointerUp(0, {150, 80});
  engine.Frame(1.0 / 60);
  input.PointerMove(0, {10, 50});  // released: moves no longer drag
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4);
}

TEST_F(PressTest, ToggleFlipsOnPressAndReportsTheNewState) {
  auto& toggle = qe::CreateToggle("Music", canvas, Box({0, 0}, {200, 40}), "Music", qe::Color::White(),
                                  qe::Color::Black(), qe::Color::White());
  std::vector<bool> seen;
  toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  Tap({20, 20});  // the box
  Tap({120, 20});  // the label
  toggle.SetIsOn(true);  // already on: no event
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle.isOn());
}

}  // namespace
