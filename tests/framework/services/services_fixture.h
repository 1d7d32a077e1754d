#pragma once
// A running engine with input, UI and a silent audio device, for the framework's
// scene services. Singletons found in the engine are dropped with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/journal.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::testing {

class ServicesTest : public FrameworkTest {
 protected:
  ServicesTest() {
    input.SetScreenSize({1080, 1920});
    audio.device().SetObserver([this](const qe::AudioEvent& e) { played.push_back(e); });
    qe::Journal::Instance().SetRecording(true);
    qe::Journal::Instance().Drain();
  }
  ~ServicesTest() override {
    audio.device().SetObserver({});  // `played` goes before the engine does
    qe::Journal::Instance().SetRecording(false);
  }

  /// A clip made in code that plays for `length` seconds.
  static std::shared_ptr<qe::AudioClip> MakeClip(const std::string& name, double length) {
    return std::make_shared<qe::AudioClip>(qe::AudioClipInfo{name, "", length, 2, 44100});
  }
  /// Names of the clips started, in order.
  std::vector<std::string> Started() const {
    std::vector<std::string> out;
    for (const auto& e : played)
      if (e.kind == qe::AudioEventKind::Play) out.push_back(e.clip);
    return out;
  }
  /// Journal entries of `kind` posted since the fixture began (or the last call).
  std::vector<nlohmann::json> Events(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : qe::Journal::Instance().Drain())
      if (e.kind == kind) out.push_back(e.fields);
    return out;
  }
  /// A key goes down for one frame.
  void PressKey(const std::string& key, double dt = 0.25) {
    input.KeyDown(key);
    Frames(1, dt);
    input.KeyUp(key);
  }

  qe::InputSystem& input = engine.AddSystem<qe::InputSystem>();
  qe::UISystem& ui = engine.AddSystem<qe::UISystem>(engine);
  qe::AudioSystem& audio = engine.AddSystem<qe::AudioSystem>(std::make_unique<qe::SilentAudioDevice>());
  std::vector<qe::AudioEvent> played;
};

}  // namespace LumoraEngine::testing
