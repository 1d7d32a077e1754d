#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_immediate.h"
#include "engine/ui/ui_text.h"
#include "tests/support/alloc_counter.h"
#include "ui_fixture.h"

namespace {

using qe::Color;
using RenderTest = UIFixture;

TEST_F(RenderTest, FillAmountCutsTheImage) {
  auto& bar = qe::CreateImage("Bar", canvas, Box({0, 0}, {200, 100}), Color(1, 0, 0));
  bar.type = qe::UIImage::Type::Filled;
  bar.fillMethod = qe::FillMethod::Horizontal;
  // A quarter of the 200 wide bar is 50 columns, so x = 10 falls inside the filled part and x = 60
  // just outside it.
  bar.SetFillAmount(0.25f);
  Draw();
  EXPECT_EQ(Pixel(10, 50)[0], 255);
  EXPECT_EQ(Pixel(60, 50)[0], 0);

  // The same quarter now covers x from 150 to 200, so the lit and dark samples swap sides.
  bar.fillOrigin = qe::UIImage::kOriginRight;
  Draw();
  EXPECT_EQ(Pixel(10, 50)[0], 0);
  EXPECT_EQ(Pixel(190, 50)[0], 255);

  // A clockwise quarter from the top covers the top-right quadrant only.
  bar.fillMethod = qe::FillMethod::Radial360;
  bar.fillOrigin = qe::UIImage::kRadialTop;
  Draw();
  EXPECT_EQ(Pixel(150, 75)[0], 255);
  EXPECT_EQ(Pixel(50, 75)[0], 0);
  EXPECT_EQ(Pixel(150, 25)[0], 0);
  bar.SetFillAmount(0.75f);  // three quarters: all but the top-left
  Draw();
  EXPECT_EQ(Pixel(50, 25)[0], 255);
  EXPECT_EQ(Pixel(50, 75)[0], 0);

  // Amounts outside the range are clamped when set: 7 reads back as 1.
  bar.SetFillAmount(7);
  EXPECT_EQ(bar.fillAmount(), 1);
  bar.SetFillAmount(0);
  Draw();
  EXPECT_EQ(Pixel(150, 75)[0], 0);
}

TEST_F(RenderTest, RoundedCornersAndCirclesLeaveTheCornersEmpty) {
  auto& card = qe::CreateImage("Card", canvas, Box({0, 0}, {100, 100}), Color(0, 1, 0), 30);
  auto& disc = qe::CreateImage("Disc", canvas, Box({100, 0}, {100, 100}), Color(0, 0, 1));
  disc.shape = qe::ImageShape::Circle;
  Draw();
  // The arc of radius 30 is centred at (30, 30); (2, 2) lies about 40 away from that centre, so it
  // stays empty.
  EXPECT_EQ(Pixel(2, 2)[1], 0);      // outside the rounded corner
  EXPECT_EQ(Pixel(50, 50)[1], 255);
  EXPECT_EQ(Pixel(50, 1)[1], 255);   // the straight edge is full
  // The circle has centre (150, 50) and radius 50: (110, 10) is about 57 away and dark, while
  // (150, 2) is 48 away and lit.
  EXPECT_EQ(Pixel(110, 10)[2], 0);   // outside the circle
  EXPECT_EQ(Pixel(150, 50)[2], 255);
  EXPECT_EQ(Pixel(150, 2)[2], 255);  // the circle touches the bottom edge
  EXPECT_EQ(card.bakedImage().width, 100);
}

TEST_F(RenderTest, AlphaGroupsMultiplyEverythingBelowThem) {
  auto& panel = qe::CreateUIObject("Panel", canvas, qe::UIPlacement::Stretch());
  panel.AddComponent<qe::CanvasGroup>().alpha = 0.5f;
  auto& inner = qe::CreateUIObject("Inner", panel, qe::UIPlacement::Stretch());
  inner.AddComponent<qe::CanvasGroup>().alpha = 0.5f;
  qe::CreateImage("White", inner, Box({0, 0}, {100, 100}), Color(1, 1, 1));
  qe::CreateImage("HalfWhite", inner, Box({100, 0}, {100, 100}), Color(1, 1, 1, 0.5f));
  Draw();
  // 255 x 0.25 is 63.75; the tolerance of 1 allows for rounding. The second image multiplies in
  // its own alpha of 0.5 as well, giving about 32.
  EXPECT_NEAR(Pixel(50, 50)[0], 64, 1);  // 0.5 x 0.5 over black
  EXPECT_NEAR(Pixel(150, 50)[0], 32, 1);
  auto* group = inner.GetComponent<qe::CanvasGroup>();
  // The panel's 0.5 no longer counts, so only this group's own 0.5 remains and white reads about
  // 128.
  group->ignoreParentGroups = true;
  Draw();
  EXPECT_NEAR(Pixel(50, 50)[0], 128, 1);
  group->alpha = 0;
  Draw();
  EXPECT_EQ(Pixel(50, 50)[0], 0);
}

TEST_F(RenderTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  qe::CreateImage("Red", canvas, Box({0, 0}, {100, 100}), Color(1, 0, 0));
  qe::CreateImage("Green", canvas, Box({50, 0}, {100, 100}), Color(0, 1, 0));
  auto& top = qe::CreateCanvas(engine, "Top", {kW, kH}, 0, -1);
  qe::CreateImage("Blue", top, Box({0, 0}, {30, 30}), Color(0, 0, 1));
  Draw();
  // Red spans x 0 to 100 and green 50 to 150, so x = 75 lies in both and shows the later sibling.
  EXPECT_EQ(Pixel(75, 50)[1], 255);
  EXPECT_EQ(Pixel(10, 10)[2], 0);  // sorting order -1 is under the default canvas
  top.GetComponent<qe::Canvas>()->sortingOrder = 1;
  Draw();
  EXPECT_EQ(Pixel(10, 10)[2], 255);
}

TEST_F(RenderTest, TextDrawsInEveryBundledScript) {
  auto& label = qe::CreateText("Label", canvas, qe::UIPlacement::Stretch(), "", 40, Color::White());
  const char* samples[] = {"Play", "العب الآن", "设置", "ゲーム", "게임", "खेलें", "เล่นเลย"};
  for (const char* s : samples) {
    SCOPED_TRACE(s);
    label.text = s;
    Draw();
    // Counting bright pixels proves that glyphs were drawn without tying the test to their exact
    // shapes.
    int lit = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) lit += Pixel(x, y)[0] > 128;
    EXPECT_GT(lit, 100);
    // Middle-centre alignment: the corners of the screen stay dark.
    EXPECT_EQ(Pixel(0, 0)[0], 0);
    EXPECT_EQ(Pixel(kW - 1, kH - 1)[0], 0);
  }
  // Best fit shrinks a long line to the rectangle's width.
  label.text = "A rather long line of text";
  // With wrapping off the line cannot break, so only a smaller size makes it fit.
  label.wrap = false;
  label.bestFit = true;
  label.minSize = 4;
  label.maxSize = 80;
  Draw();
  // An assertion that stops the test here keeps the next line from dereferencing a missing image.
  ASSERT_TRUE(label.renderedImage());
  EXPECT_LE(label.renderedImage()->width, kW);
  // The size must drop below the label's original 40 even though the maximum would allow 80.
  EXPECT_LT(label.renderedPixelSize(), 40);
}

TEST_F(RenderTest, ToggleShowsItsMarkOnlyWhenOn) {
  auto& toggle = qe::CreateToggle("T", canvas, Box({0, 0}, {100, 100}), "", Color(0, 0, 0), Color(1, 1, 1),
                                  Color::White());
  Draw();
  EXPECT_EQ(Pixel(50, 50)[0], 255);
  toggle.SetIsOn(false);
  Draw();
  EXPECT_EQ(Pixel(50, 50)[0], 0);
}

TEST_F(RenderTest, ImmediateBoxesShowForOneFrame) {
  qe::UIBoxStyle style = qe::UIImmediate::DefaultBoxStyle();
  style.background = Color(1, 0, 0);
  // Top-left origin, y down: the box covers the top 20 rows at the left.
  qe::UIImmediate::Box({0, 0, 50, 20}, "Hi", style);
  Draw();
  EXPECT_EQ(Pixel(25, kH - 1)[0], 255);
  EXPECT_EQ(Pixel(25, 10)[0], 0);
  const qe::Vec2 size = qe::UIImmediate::CalcSize("Hi", style);
  EXPECT_GT(size.x, style.padding.horizontal());
  EXPECT_GT(size.y, style.padding.vertical());
  // Advancing the engine one frame discards the box, so the next Draw leaves its area black.
  engine.Frame(1.0 / 60);
  Draw();
  EXPECT_EQ(Pixel(25, kH - 1)[0], 0);

  // Boxes drawn in the immediate pass itself show in that pass.
  ui.onImmediateGui.Subscribe([&] { qe::UIImmediate::Box({0, 0, 50, 20}, "", style); });
  // Rendering invokes the subscriber, which holds style by reference, so style must still be in
  // scope here.
  Draw();
  EXPECT_EQ(Pixel(25, kH - 1)[0], 255);
}

// Drawn every frame (a toast's box): once its text's picture is made, a frame allocates
// nothing, for a text longer than a string's inline room as well.
TEST_F(RenderTest, ABoxDrawnEveryFrameAllocatesNothingOnceItsTextIsDrawn) {
  std::vector<qe::Vec2> sizes;  // of each frame's box
  sizes.reserve(16);
  // One reference captured, as a component's own handler: it is kept in place.
  ui.onImmediateGui.Subscribe([&sizes] {
    const std::string_view text = "Mission complete!\nClear level 10";
    const qe::UIBoxStyle& style = qe::UIImmediate::DefaultBoxStyle();
    const qe::Vec2 size = qe::UIImmediate::CalcSize(text, style);
    sizes.push_back(size);
    qe::UIImmediate::Box({0, 0, size.x, size.y}, text, style);
  });
  auto frame = [&] {
    engine.Frame(1.0 / 60);
    Draw();
  };
  frame();
  frame();
  const std::uint64_t before = test_support::AllocationCount();
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(test_support::AllocationCount() - before, 0u);
  // Measured from the picture once it is drawn: the same size as laid out the first time.
  ASSERT_EQ(sizes.size(), 12u);
  EXPECT_EQ(sizes.back().x, sizes.front().x);
  EXPECT_EQ(sizes.back().y, sizes.front().y);
}

}  // namespace
