#pragma once
// A scene with input and UI systems and one canvas laid out 1:1 on a small screen.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/software_renderer.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"

struct UIFixture : ::testing::Test {
  static constexpr int kW = 200, kH = 100;
  qe::Engine engine;
  qe::InputSystem& input = engine.AddSystem<qe::InputSystem>();
  qe::UISystem& ui = engine.AddSystem<qe::UISystem>(engine);
  qe::SoftwareRenderer target{kW, kH};
  qe::GameObject& canvas = qe::CreateCanvas(engine, "Canvas", {kW, kH});

  UIFixture() { input.SetScreenSize({kW, kH}); }

  void Draw() {
    target.BeginFrame({0, 0, 0, 1});
    ui.Render(target);
    target.EndFrame();
  }
  /// RGBA of the pixel at column x, row y counted from the bottom.
  const std::uint8_t* Pixel(int x, int y) const { return target.Target().Pixel(x, kH - 1 - y); }
  /// A rectangle of `size` whose bottom-left corner is at `corner` (canvas units from the bottom-left).
  static qe::UIPlacement Box(qe::Vec2 corner, qe::Vec2 size) {
    return qe::UIPlacement::At({0, 0}, corner, size);
  }
};
