#pragma once
// A running engine for framework tests, with the console captured and the framework's
// switches back in their device state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "framework/core/editor_hooks.h"
#include "framework/core/framework_store.h"
#include "framework/core/lumora.h"

namespace LumoraEngine::testing {

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() {
    qe::SetLogToStderr(false);
    m_sink = qe::AddLogSink([this](qe::LogLevel level, std::string_view text) {
      lines.push_back(std::string(text));
      levels.push_back(level);
    });
    EditorHooks::Reset();
    FrameworkStore::Use(&store);
    Lumora::LoggingType = LogType::Default;
  }
  ~FrameworkTest() override {
    qe::RemoveLogSink(m_sink);
    EditorHooks::Reset();
    FrameworkStore::Use(nullptr);
    Lumora::LoggingType = LogType::Default;
  }

  /// Runs `n` frames of `dt` real seconds each.
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  /// Framework logs are written only inside the editor with the switch on.
  void EnableFrameworkLog() { EditorHooks::EnterEditor(true); }
  int CountLines(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  qe::KvStore store;  ///< in memory, fresh for every test
  qe::Engine engine;
  std::vector<std::string> lines;
  std::vector<qe::LogLevel> levels;

 private:
  int m_sink = 0;
};

}  // namespace LumoraEngine::testing
