#pragma once
// A real engine with a tween system and one object, stepped at 60 frames a second, and
// a capture of the console lines the runner writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_system.h"

namespace qe {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  TweenFixture() {
    SetLogToStderr(false);
    m_sink = AddLogSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) warnings.emplace_back(line);
    });
  }
  ~TweenFixture() override {
    RemoveLogSink(m_sink);
    SetLogToStderr(true);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  /// Frames covering `seconds` of play.
  void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

  Engine engine;
  TweenSystem& tweens = engine.AddSystem<TweenSystem>();
  GameObject& obj = engine.CreateGameObject("Obj");
  Transform& tr = obj.transform();
  std::vector<std::string> warnings;

 private:
  int m_sink = 0;
};

}  // namespace qe
