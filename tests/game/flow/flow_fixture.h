#pragma once
// Engines for the flow tests, stepped at 60 frames a second with an in-memory store:
// FlowEngine has the systems the menus use (input, UI, tweens); FlowSceneFixture adds
// the physics and silent audio of the board and builds the whole game scene (board and
// menus), recording the board's calls out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/open_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/store/active_store.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/flow/flow_links.h"
#include "game/flow/flow_scene.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"

namespace flow_test {

using namespace Tamarow::Quennel2_Velloran;

constexpr double kFrame = 1.0 / 60.0;

struct FlowEngine {
  qe::KvStore store;  // in memory
  std::unique_ptr<qe::Engine> engine = Make(store);
  qe::InputSystem& input = *engine->GetSystem<qe::InputSystem>();

  static std::unique_ptr<qe::Engine> Make(qe::KvStore& store) {
    qe::SetActiveStore(&store);
    qe::SetLogToStderr(false);
    auto e = std::make_unique<qe::Engine>();
    e->AddSystem<qe::InputSystem>();
    e->AddSystem<qe::UISystem>(*e);
    e->AddSystem<qe::TweenSystem>();
    return e;
  }
  ~FlowEngine() {
    engine.reset();
    qe::SetActiveStore(nullptr);
    InputTouch::BLOCK_INPUT = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
};

class FlowSceneFixture : public ::testing::Test {
 protected:
  qe::KvStore store;
  std::unique_ptr<qe::Engine> engine;
  FlowWindows windows;
  std::vector<std::string> links;  ///< the board's calls out, by name

  void SetUp() override {
    qe::SetActiveStore(&store);
    qe::SetLogToStderr(false);
    engine = std::make_unique<qe::Engine>();
    engine->AddSystem<qe::InputSystem>();
    engine->AddSystem<qe::UISystem>(*engine);
    engine->AddSystem<qe::PhysicsSystem>();
    engine->AddSystem<qe::TweenSystem>();
    qe::AudioDeviceOptions audio;
    audio.silent = true;
    engine->AddSystem<qe::AudioSystem>(qe::OpenAudioDevice(audio));
    engine->RegisterScene("Game", [this](qe::Engine& e) {
      BuildBoard(e);
      windows = BuildFlow(e);
    });
    engine->LoadSceneNow("Game");
    // Recorded in place of the scene's answers (the promotion strip answers two of them).
    GameLinks::RandomAppsHide = [this] { links.push_back("RandomAppsHide"); };
    GameLinks::RandomShowCtrl = [this] { links.push_back("RandomShowCtrl"); };
    GameLinks::DataUpload = [this](const std::string& n) { links.push_back("DataUpload " + n); };
    Frames(1);
  }
  void TearDown() override {
    engine.reset();
    GameLinks::Reset();
    FlowLinks::AdsStarted = {};
    FlowLinks::RewardedReady = {};
    FlowLinks::ShowRewardedForUnlock = {};
    InputTouch::BLOCK_INPUT = false;
    qe::SetActiveStore(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  GameManager& gm() { return *GameManager::instance; }
};

}  // namespace flow_test
