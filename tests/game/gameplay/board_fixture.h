#pragma once
// A small board for gameplay tests: an engine with physics, tweens, silent audio and
// input, the board scene, a hand-made level table, and recorders for the game's events,
// its calls out (GameLinks) and the sounds played. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/open_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/store/active_store.h"
#include "engine/tween/tween_system.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/spawn_manager.h"
#include "tests/support/make_level.h"

namespace gameplay_test {

using namespace Tamarow::Quennel2_Velloran;

using test_support::kStill;
using test_support::MakeLevel;

struct Recorded {
  std::string name;
  double t;
};

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  qe::KvStore store;  // in memory
  std::unique_ptr<qe::Engine> engine;
  qe::InputSystem* input = nullptr;
  std::vector<Recorded> gameEvents;     ///< OnSuccessStart ... with the real time raised
  std::vector<std::string> uploads;     ///< analytics events
  std::vector<std::string> links;       ///< every other call out, by name ("AddMissionNum 5")
  bool adsReady = false;
  bool playButtonShown = false;

  void SetUp() override { Build(); }

  /// Builds the scene (tests that need stored settings set them first and call it themselves).
  void Build() {
    qe::SetActiveStore(&store);
    qe::SetLogToStderr(false);  // expected errors (a level outside the table) stay quiet
    qe::SharedRandom().Seed(7);
    engine = std::make_unique<qe::Engine>();
    input = &engine->AddSystem<qe::InputSystem>();
    engine->AddSystem<qe::PhysicsSystem>();
    engine->AddSystem<qe::TweenSystem>();
    qe::AudioDeviceOptions audio;
    audio.silent = true;
    engine->AddSystem<qe::AudioSystem>(qe::OpenAudioDevice(audio));
    qe::Journal::Instance().SetClock(&engine->time().realtimeSinceStartup);
    qe::Journal::Instance().SetRecording(true);
    qe::Journal::Instance().Drain();
    InstallLinks();
    auto rec = [this](const char* n) { return [this, n] { gameEvents.push_back({n, engine->time().unscaledTime}); }; };
    GameManager::OnSuccessStart.Subscribe(rec("OnSuccessStart"), this);
    GameManager::OnSuccessComplete.Subscribe(rec("OnSuccessComplete"), this);
    GameManager::OnFailStart.Subscribe(rec("OnFailStart"), this);
    GameManager::OnFailComplete.Subscribe(rec("OnFailComplete"), this);
    engine->RegisterScene("Game", [](qe::Engine& e) { BuildBoard(e); });
    engine->LoadSceneNow("Game");
    Frames(1);  // the components start
  }

  void TearDown() override {
    GameManager::OnSuccessStart.UnsubscribeOwner(this);
    GameManager::OnSuccessComplete.UnsubscribeOwner(this);
    GameManager::OnFailStart.UnsubscribeOwner(this);
    GameManager::OnFailComplete.UnsubscribeOwner(this);
    GameLinks::Reset();
    InputTouch::BLOCK_INPUT = false;
    engine.reset();
    qe::Journal::Instance().SetRecording(false);
    qe::Journal::Instance().SetClock(nullptr);
    qe::Journal::Instance().Drain();
    qe::SetActiveStore(nullptr);
  }

  void InstallLinks() {
    auto call = [this](std::string n) { return [this, n] { links.push_back(n); }; };
    GameLinks::ShowLockBtn = call("ShowLockBtn");
    GameLinks::HideLockBtn = call("HideLockBtn");
    GameLinks::ShowPlayBtn = [this] { playButtonShown = true, links.push_back("ShowPlayBtn"); };
    GameLinks::HidePlayBtn = [this] { playButtonShown = false, links.push_back("HidePlayBtn"); };
    GameLinks::IsPlayBtnShown = [this] { return playButtonShown; };
    GameLinks::AddMissionNum = [this](int i) { links.push_back("AddMissionNum " + std::to_string(i)); };
    GameLinks::SetMissionNum = [this](int i, int l) {
      links.push_back("SetMissionNum " + std::to_string(i) + " " + std::to_string(l));
    };
    GameLinks::RandomShowCtrl = call("RandomShowCtrl");
    GameLinks::RandomAppsHide = call("RandomAppsHide");
    GameLinks::RateUIAutoShow = call("RateUIAutoShow");
    GameLinks::ShowInterstitialAd = call("ShowInterstitialAd");
    GameLinks::AdsReady = [this] { return adsReady; };
    GameLinks::DataUpload = [this](const std::string& n) { uploads.push_back(n); };
  }

  GameManager& gm() { return *GameManager::instance; }
  ColorManager& colors() { return *ColorManager::instance; }
  std::vector<Level>& table() { return LevelManager::instance->levels; }

  /// Plays `level` of a one-entry table (as the create-game event does).
  void Play(const Level& level) {
    table() = {level};
    Play(1);
  }
  void Play(int number) { GameEvents::OnCreateGame.Invoke(number); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  /// A touch at the screen centre: down for one frame, then up.
  void Tap() {
    const qe::Vec2 c = input->screenSize() * 0.5f;
    input->PointerDown(0, c);
    Frames(1);
    input->PointerUp(0, c);
  }

  /// Sound clips played since the last call ("shot", "pass", "fail"), with their mute flag.
  std::vector<std::pair<std::string, bool>> Sounds() {
    std::vector<std::pair<std::string, bool>> out;
    for (auto& e : qe::Journal::Instance().Drain())
      if (e.kind == "sound") out.emplace_back(e.fields["clip"].get<std::string>(), e.fields["muted"].get<bool>());
    return out;
  }
  int CountSounds(const std::string& clip) {
    int n = 0;
    for (auto& [c, m] : Sounds()) n += c == clip;
    return n;
  }
  int CountEvents(const std::string& name) const {
    int n = 0;
    for (auto& e : gameEvents) n += e.name == name;
    return n;
  }
  const Recorded* FindEvent(const std::string& name) const {
    for (auto& e : gameEvents)
      if (e.name == name) return &e;
    return nullptr;
  }
  int CountLinks(const std::string& name) const {
    int n = 0;
    for (auto& l : links) n += l == name;
    return n;
  }

  /// The palette entry of ring `k` in this game.
  qe::Color RingColor(int k) { return colors().Palette(gm().ThemeColorID + 2 * k); }
  /// Active dots attached to ring transform `ring`.
  std::vector<Dot*> DotsOn(qe::Transform* ring) {
    std::vector<Dot*> out;
    for (qe::Transform* c : ring->children())
      if (Dot* d = c->gameObject().GetComponent<Dot>(); d && c->gameObject().activeInHierarchy()) out.push_back(d);
    return out;
  }
  static float Distance(qe::Vec3 p) { return std::sqrt(p.x * p.x + p.y * p.y); }
  /// Distance of a dot from the centre in the ring holder's units (the success animation scales the holder).
  float RingDistance(const Dot* d) { return Distance(gm().DotsRingHoler->InverseTransformPoint(d->transform().position())); }
  /// Angle around the board centre, degrees in [0, 360).
  static float AngleOf(qe::Vec3 p) {
    float a = std::atan2(p.y, p.x) * 57.29578f;
    return a < 0 ? a + 360 : a;
  }
  /// Difference of two angles folded into (-180, 180].
  static float AngleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
  }
};

}  // namespace gameplay_test
