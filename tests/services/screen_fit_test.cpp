// Screen fitting: the canvas fits the width of screens as tall as the reference or
// taller and the height of wider ones; a label stays upright on a turning parent.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_factory.h"
#include "services/canvas_fit.h"

namespace {

using Tamarow::Plus::CanvasFit;
using Tamarow::Plus::DontRotate;

TEST(CanvasFitTest, FitsTheWidthUnlessTheScreenIsWiderThanTheReference) {
  struct Case {
    qe::Vec2 screen;
    qe::Vec2 reference;
    float match;
  };
  const Case cases[] = {
      {{1080, 1920}, {1080, 1920}, 0},  // the same aspect fits the width
      {{720, 1280}, {1080, 1920}, 0},   // same aspect, other size
      {{1440, 2560}, {720, 1280}, 0},
      {{1080, 2400}, {1080, 1920}, 0},  // a tall phone
      {{1536, 2048}, {1080, 1920}, 1},  // a 4:3 tablet: the height, so nothing is cut at the sides
      {{1200, 1920}, {1080, 1920}, 1},  // 16:10
      {{1920, 1080}, {1080, 1920}, 1},  // landscape
      {{1080, 1080}, {1080, 1920}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " on " << c.reference.x << "x"
                                    << c.reference.y);
    qe::Engine engine;
    engine.AddSystem<qe::InputSystem>().SetScreenSize(c.screen);
    auto& canvas = qe::CreateCanvas(engine, "Canvas", c.reference, 0.5f);
    auto& fit = canvas.AddComponent<CanvasFit>();
    auto* scaler = canvas.GetComponent<qe::CanvasScaler>();
    EXPECT_EQ(fit.GameCanvas, scaler);
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
    EXPECT_FLOAT_EQ(fit.SystemNum, c.screen.y / c.screen.x);
    EXPECT_FLOAT_EQ(fit.CanvasNum, c.reference.y / c.reference.x);
  }
}

TEST(CanvasFitTest, RefitsWhenTheScreenChangesShape) {
  qe::Engine engine;
  auto& input = engine.AddSystem<qe::InputSystem>();
  input.SetScreenSize({540, 960});
  auto& canvas = qe::CreateCanvas(engine, "Canvas", {1080, 1920}, 0.5f);
  canvas.AddComponent<CanvasFit>();
  auto* scaler = canvas.GetComponent<qe::CanvasScaler>();
  engine.Frame(1.0 / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
  input.SetScreenSize({1920, 1080});  // the window turned to landscape
  engine.Frame(1.0 / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 1);
  input.SetScreenSize({1080, 2400});
  engine.Frame(1.0 / 60);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
}

TEST(CanvasFitTest, TheTwoSettersChooseWidthOrHeight) {
  qe::Engine engine;
  engine.AddSystem<qe::InputSystem>().SetScreenSize({1080, 1920});
  auto& canvas = qe::CreateCanvas(engine, "Canvas", {1080, 1920}, 0.5f);
  auto& fit = canvas.AddComponent<CanvasFit>();
  auto* scaler = canvas.GetComponent<qe::CanvasScaler>();
  fit.SetMatch1();
  EXPECT_EQ(scaler->matchWidthOrHeight(), 1);
  fit.SetMatch0();
  EXPECT_EQ(scaler->matchWidthOrHeight(), 0);
}

TEST(CanvasFitTest, AnObjectWithoutCanvasScalingIsLeftAlone) {
  qe::Engine engine;
  engine.AddSystem<qe::InputSystem>();
  auto& obj = engine.CreateGameObject("NoCanvas");
  auto& fit = obj.AddComponent<CanvasFit>();
  EXPECT_EQ(fit.GameCanvas, nullptr);
  fit.SetMatch1();  // nothing to set, nothing breaks
}

TEST(DontRotateTest, StaysUprightOnATurningParentAtEveryPhysicsStep) {
  qe::Engine engine;
  auto& ring = engine.CreateGameObject("Ring");
  auto& label = engine.CreateGameObject("Label", &ring.transform());
  label.transform().SetLocalPosition({0, 3, 0});
  label.AddComponent<DontRotate>();
  float before = 0;
  for (float turn : {40.f, 130.f, 275.f, 359.f}) {
    ring.transform().SetEulerZ(turn);
    // Turned with the ring until the step: by the ring's turn since the last step.
    EXPECT_NEAR(std::remainder(label.transform().eulerZ() - (turn - before), 360.f), 0, 1e-3);
    before = turn;
    engine.Frame(0.021);                                   // one physics step
    const float z = label.transform().eulerZ();
    EXPECT_NEAR(std::min(z, 360 - z), 0, 1e-3) << turn;
    EXPECT_NEAR(label.transform().localPosition().y, 3, 1e-5);  // only its rotation changes
  }
}

}  // namespace
