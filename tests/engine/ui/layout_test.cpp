#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace {

using qe::Vec2;

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightInLogSpace) {
  const ScaleCase cases[] = {
      {{1080, 1920}, 0.0f, 1.0f},       {{1080, 1920}, 0.5f, 1.0f},       {{1080, 1920}, 1.0f, 1.0f},
      {{1080, 2400}, 0.0f, 1.0f},       {{1080, 2400}, 0.5f, 1.118034f},  {{1080, 2400}, 1.0f, 1.25f},
      {{1536, 2048}, 0.0f, 1.422222f},  {{1536, 2048}, 0.5f, 1.231681f},  {{1536, 2048}, 1.0f, 1.066667f},
  };
  for (const ScaleCase& c : cases) {
    qe::Engine engine;
    auto& input = engine.AddSystem<qe::InputSystem>();
    engine.AddSystem<qe::UISystem>(engine);
    input.SetScreenSize(c.screen);
    auto& canvas = qe::CreateCanvas(engine, "Canvas", {1080, 1920}, c.match);
    // A 100-unit square in the top-right corner, 50 units in from both edges.
    auto& corner = qe::CreateUIObject("Corner", canvas, qe::UIPlacement::At({1, 1}, {-50, -50}, {100, 100}));
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(canvas.GetComponent<qe::CanvasScaler>()->ScaleFactor(c.screen), c.scale, 1e-4);
    const auto center = corner.GetComponent<qe::RectTransform>()->ScreenCenter();
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, c.screen.x - 100 * c.scale, 0.05);
    EXPECT_NEAR(center->y, c.screen.y - 100 * c.scale, 0.05);
  }
}

TEST(CanvasScalerTest, MatchSetterClampsAndDegenerateSizesScaleByOne) {
  qe::CanvasScaler scaler;
  scaler.SetMatchWidthOrHeight(3);
  EXPECT_EQ(scaler.matchWidthOrHeight(), 1);
  scaler.SetMatchWidthOrHeight(-1);
  EXPECT_EQ(scaler.matchWidthOrHeight(), 0);
  scaler.SetMatchWidthOrHeight(NAN);
  EXPECT_EQ(scaler.matchWidthOrHeight(), 0);
  EXPECT_EQ(scaler.ScaleFactor({0, 0}), 1);
  scaler.referenceResolution = {0, 1920};
  EXPECT_EQ(scaler.ScaleFactor({1080, 1920}), 1);
}

using LayoutTest = UIFixture;

TEST_F(LayoutTest, AnchorsPivotAndOffsets) {
  // Stretched between 10% and 90% of the width, 20% and 80% of the height, shrunk by
  // 20 x 40 units and moved right by 10: the parent is 200 x 100.
  qe::UIPlacement p;
  p.anchorMin = {0.1f, 0.2f};
  p.anchorMax = {0.9f, 0.8f};
  p.pivot = {0, 0};
  p.position = {10, 0};
  p.size = {-20, -40};
  auto& panel = qe::CreateUIObject("Panel", canvas, p);
  auto* rt = panel.GetComponent<qe::RectTransform>();
  EXPECT_EQ(rt->rect(), (qe::UIRect{0, 0, 140, 20}));
  const auto corners = rt->GetScreenCorners();
  ASSERT_TRUE(corners);
  EXPECT_EQ((*corners)[0], Vec2(30, 20));
  EXPECT_EQ((*corners)[2], Vec2(170, 40));
  EXPECT_EQ(rt->offsetMin(), Vec2(10, 0));
  EXPECT_EQ(rt->offsetMax(), Vec2(-10, -40));

  // A child at its parent's centre with a fixed size follows the parent.
  auto& dot = qe::CreateUIObject("Dot", panel, qe::UIPlacement::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
  EXPECT_EQ(*dot.GetComponent<qe::RectTransform>()->ScreenCenter(), Vec2(100, 30));

  // A child without a RectTransform fills its parent.
  auto& plain = engine.CreateGameObject("Plain", &panel.transform());
  EXPECT_EQ(*ui.ScreenCenterOf(plain), Vec2(100, 30));

  // Resizing along one axis keeps the anchors: the stretched width becomes 60.
  rt->SetSizeWithCurrentAnchors(qe::RectTransform::Axis::Horizontal, 60);
  EXPECT_FLOAT_EQ(rt->rect().width, 60);
  EXPECT_EQ(rt->anchorMax, Vec2(0.9f, 0.8f));
}

TEST_F(LayoutTest, RotationAndScaleTurnAboutThePivot) {
  auto& bar = qe::CreateUIObject("Bar", canvas, qe::UIPlacement::At({0.5f, 0.5f}, {0, 0}, {40, 10}));
  bar.transform().SetLocalEulerZ(90);
  bar.transform().SetLocalScale({0.5f, 0.5f, 1});
  const auto corners = bar.GetComponent<qe::RectTransform>()->GetScreenCorners();
  ASSERT_TRUE(corners);
  // 40 x 10 halved and turned a quarter: 5 wide, 20 tall, about the screen centre (100, 50).
  EXPECT_NEAR((*corners)[0].x, 102.5f, 1e-4);
  EXPECT_NEAR((*corners)[0].y, 40.0f, 1e-4);
  EXPECT_NEAR((*corners)[2].x, 97.5f, 1e-4);
  EXPECT_NEAR((*corners)[2].y, 60.0f, 1e-4);
  // Presses follow the turned shape: inside the tall strip, not where the wide bar would be.
  bar.AddComponent<qe::UIImage>();
  EXPECT_EQ(ui.Raycast({100, 58}), &bar);
  EXPECT_EQ(ui.Raycast({115, 50}), nullptr);
}

TEST_F(LayoutTest, DrawingWritesTransformsSoPositionReadsScreenPixels) {
  input.SetScreenSize({400, 200});
  target.Resize(400, 200);  // twice the reference: 2 pixels per unit
  auto& box = qe::CreateUIObject("Box", canvas, qe::UIPlacement::At({1, 0}, {-20, 10}, {20, 20}));
  ui.Render(target);
  const qe::Vec3 p = box.transform().position();
  EXPECT_NEAR(p.x, 360, 1e-3);
  EXPECT_NEAR(p.y, 20, 1e-3);
  EXPECT_EQ(canvas.transform().localScale().x, 2);
  // Objects outside a canvas have no UI layout.
  auto& loose = engine.CreateGameObject("Loose");
  EXPECT_FALSE(ui.ScreenCenterOf(loose));
}

}  // namespace
