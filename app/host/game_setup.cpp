#include "app/host/game_setup.h"

#include "app/host/board_state.h"
#include "app/host/flow_state.h"
#include "app/host/localization_setup.h"
#include "app/host/services_state.h"
#include "app/host/share_toast.h"
#include "app/host/platform_overlay.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/open_audio_device.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/store/active_store.h"
#include "engine/platform/desktop_platform.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_system.h"
#include "app/host/command_line.h"
#include "game/flow/flow_links.h"
#include "game/flow/flow_scene.h"
#include "game/flow/intro_ui_manager.h"
#include "game/flow/link_manager.h"
#include "game/flow/mission_manager.h"
#include "game/flow/setting_manager.h"
#include "game/flow/trans_manager.h"
#include "game/flow/unlock_manager.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/game_links.h"
#include "services/data_manager.h"
#include "services/rate_us_manger.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"
#include "game/gameplay/level_manager.h"

namespace app {

namespace {
using nlohmann::json;
using namespace Tamarow::Quennel2_Velloran;

json LevelJson(const Level& l) {
  return {{"levelNumber", l.levelNumber}, {"onCenter1", l.onCenter1},     {"onCenter2", l.onCenter2},
          {"onCenter3", l.onCenter3},     {"onCenter4", l.onCenter4},     {"bottomLine1", l.bottomLine1},
          {"bottomLine2", l.bottomLine2}, {"bottomLine3", l.bottomLine3}, {"bottomLine4", l.bottomLine4},
          {"topLine1", l.topLine1},       {"topLine2", l.topLine2},       {"topLine3", l.topLine3},
          {"topLine4", l.topLine4},       {"leftFan", l.leftFan},         {"rightFan", l.rightFan},
          {"topFan", l.topFan},           {"bottomFan", l.bottomFan},     {"isRandom", l.isRandom},
          {"rotateDelay", l.rotateDelay}, {"rotateRight", l.rotateRight},
          {"rotateEase", static_cast<int>(l.rotateEase)}, {"rotateLoopType", static_cast<int>(l.rotateLoopType)}};
}

/// Lives as long as the engine (it survives scene loads): when the host's engine goes,
/// it takes back everything InstallGame hooked into process-wide events and links, so a
/// second host in the same process starts clean.
class InstallGuard : public qe::ComponentOf<InstallGuard> {
 public:
  void OnDestroy() override {
    for (qe::Event<>* ev : {&GameManager::OnSuccessStart, &GameManager::OnSuccessComplete, &GameManager::OnFailStart,
                            &GameManager::OnFailComplete})
      ev->UnsubscribeOwner(this);
    GameEvents::OnCreateGame.UnsubscribeOwner(this);
    GameLinks::DataUpload = {};
    FlowLinks::OpenSettings = {};
    FlowLinks::OpenMissions = {};
    FlowLinks::OpenLanguage = {};
    TapGate::Reset();
  }
};

long long LevelArg(const std::vector<std::string>& a, const char* usage) {
  if (a.size() != 1) throw CommandError{std::string("usage: ") + usage};
  auto n = ParseInteger(a[0], -2147483647LL - 1, 2147483647LL);
  if (!n) throw CommandError{"the level must be a whole 32-bit number"};
  return *n;
}
}  // namespace

void InstallGame(GameHost& host) {
  qe::Engine& e = host.engine();
  auto& guardObject = e.CreateGameObject("GameInstall");
  e.DontDestroyOnLoad(guardObject);
  auto& guard = guardObject.AddComponent<InstallGuard>();
  // The share sheet's notice comes up as a toast.
  guardObject.AddComponent<ShareToast>().sheet = &host.platform().share;
  host.platformOverlay().SetShareNoticeShownElsewhere(true);
  e.AddSystem<qe::PhysicsSystem>();
  e.AddSystem<qe::TweenSystem>();
  qe::AudioDeviceOptions audio;
  audio.silent = host.options().headless;
  e.AddSystem<qe::AudioSystem>(qe::OpenAudioDevice(audio));

  // Game events reach the driver.
  GameManager::OnSuccessStart.Subscribe([] { qe::PostFixedEvent("game", {{"name", "OnSuccessStart"}}); }, &guard);
  GameManager::OnSuccessComplete.Subscribe([] { qe::PostFixedEvent("game", {{"name", "OnSuccessComplete"}}); }, &guard);
  GameManager::OnFailStart.Subscribe([] { qe::PostFixedEvent("game", {{"name", "OnFailStart"}}); }, &guard);
  GameManager::OnFailComplete.Subscribe([] { qe::PostFixedEvent("game", {{"name", "OnFailComplete"}}); }, &guard);
  GameEvents::OnCreateGame.Subscribe([](int level) { qe::PostFixedEvent("game", {{"name", "OnCreateGame"}, {"level", level}}); },
                                    &guard);

  // The scene's windows, kept for the links and the driver's state.
  auto windows = std::make_shared<FlowWindows>();
  e.RegisterScene("Game", [windows](qe::Engine& engine) {
    BuildBoard(engine);
    *windows = BuildFlow(engine);
  });
  GameLinks::DataUpload = [](const std::string& name) {
    if (Tamarow::Plus::DataManager::instance) Tamarow::Plus::DataManager::instance->DataUpload(name);
  };
  // The settings, missions and language managers answer their own links.
  e.LoadSceneNow("Game");

  host.AddStateProvider([&e](json& s) { AddBoardState(e, s); });
  host.AddStateProvider([windows](json& s) { AddFlowState(*windows, s); });
  host.AddStateProvider([&host](json& s) { AddServicesState(host.platform().ads.Overlay(), s); });
  InstallLocalization(host);
  // For testers and screenshots: opens a window by its root's name, as its button would.
  host.SetCommand("show", [&e](const std::vector<std::string>& a) -> json {
    if (a.size() != 1) throw CommandError{"usage: show WINDOW (UnlockWindow, SettingWindow, MissionWindow, ...)"};
    qe::GameObject* root = e.FindIncludingInactive(a[0]);
    if (!root) throw CommandError{"no window '" + a[0] + "'"};
    if (auto* unlock = root->GetComponent<UnlockManager>()) {
      unlock->UIShow();
    } else if (auto* settings = root->GetComponent<Tamarow::Plus::SettingManager>()) {
      settings->UIShow();
    } else if (auto* missions = root->GetComponent<Tamarow::Plus::MissionManager>()) {
      missions->UIShow();
    } else if (auto* language = root->GetComponent<Tamarow::Plus::TransManager>()) {
      language->UIShow();
    } else if (auto* link = root->GetComponent<Tamarow::Plus::LinkManager>()) {
      link->UIShow();
    } else if (auto* rate = root->GetComponent<Tamarow::Plus::RateUsManger>()) {
      rate->RateUIShow();
    } else if (auto* shell = root->GetComponent<WindowShell>()) {
      shell->UIShow();
    } else {
      throw CommandError{"'" + a[0] + "' is not a window"};
    }
    return nullptr;
  });
  // For testers: the in-app review on demand, as the rating's review button starts it
  // (after `review fail` its fallback window opens with the never button).
  host.SetCommand("review-prompt", [](const std::vector<std::string>& a) -> json {
    if (!a.empty()) throw CommandError{"usage: review-prompt"};
    if (!Tamarow::Plus::RateUsManger::instance) throw CommandError{"there is no rating service"};
    Tamarow::Plus::RateUsManger::instance->OpenReview();
    return nullptr;
  });
  host.SetCommand("play", [](const std::vector<std::string>& a) -> json {
    const long long n = LevelArg(a, "play N");
    if (n < 1) throw CommandError{"there is no level " + std::to_string(n) + ": levels start at 1"};
    if (IntroUIManager::instance) {
      // As after the play button: the menu goes away and the level is built behind it.
      if (IntroMenu::instance) IntroMenu::instance->gameObject().SetActive(false);
      IntroUIManager::instance->PlayLevel(static_cast<int>(n));
    } else {
      GameEvents::OnCreateGame.Invoke(static_cast<int>(n));
    }
    return nullptr;
  });
  host.SetCommand("level", [](const std::vector<std::string>& a) -> json {
    const int n = static_cast<int>(LevelArg(a, "level N"));
    // A query: the record is built against a scratch store, so whatever the constructor
    // writes (it moves both level keys to 1200 past the table) never reaches the player's.
    qe::KvStore scratch;
    qe::KvStore& player = qe::ActiveStore();
    qe::SetActiveStore(&scratch);
    struct Restore {
      qe::KvStore& store;
      ~Restore() { qe::SetActiveStore(&store); }
    } restore{player};
    return LevelJson(Level(n));
  });
  host.SetCommand("table", [](const std::vector<std::string>& a) -> json {
    const long long n = LevelArg(a, "table N");
    if (!LevelManager::instance) throw CommandError{"there is no level table"};
    try {
      return LevelJson(LevelManager::instance->GetLevel(static_cast<int>(n)));
    } catch (const std::out_of_range& ex) {
      throw CommandError{ex.what()};
    }
  });
}

}  // namespace app
