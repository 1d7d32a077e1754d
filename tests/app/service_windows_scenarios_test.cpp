// Driver scenarios of the app services' windows against the whole game: the launch
// language, the settings window's game actions, the missions' climb and medals, and the
// promotion strip with its confirmation window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "tests/support/driver_lines.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/localization/language.h"
#include "game/flow/app_button.h"
#include "game/flow/flow_links.h"
#include "game/flow/mission_item.h"
#include "game/flow/mission_manager.h"
#include "game/flow/random_apps_manager.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "services/iad.h"

namespace {

using nlohmann::json;
using namespace Tamarow::Quennel2_Velloran;

class ServiceWindowsScenario : public ::testing::Test, public app_test::DriverLines {
 public:
  using DriverLines::Run;  // not ::testing::Test::Run
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quennel-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<app::GameHost> host;

  void SetUp() override {
    qe::SetLogToStderr(false);
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    Stop(true);
    std::filesystem::remove_all(dir);
  }
  /// `first` runs before the first frame (platform settings such as `ads ... nofill`).
  int screenHeight = 1920;
  void Start(const std::string& deviceLanguage = "English", const std::string& first = "") {
    qe::Journal::Instance().Drain();
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.deviceLanguage = deviceLanguage;
    o.screenHeight = screenHeight;
    host = std::make_unique<app::GameHost>(o);
    app::InstallGame(*host);
    driver = std::make_unique<app::HeadlessDriver>(*host, out);
    if (!first.empty()) Run(first);
    Run("wait 0.1\nevents");
  }
  /// Ends the run: with `quit` as the driver's end of input does, else as a crash does
  /// (nothing saved that was not saved already).
  void Stop(bool quit) {
    if (!host) return;
    if (quit) host->Quit();
    driver.reset();
    host.reset();
  }
  int Count(const json& events, const std::string& kind, const std::string& name) {
    int n = 0;
    for (const json& e : events) n += e["kind"] == kind && e.value("name", "") == name;
    return n;
  }
};

TEST_F(ServiceWindowsScenario, DeviceLanguageAtFirstLaunchThenTheStoredChoiceWins) {
  Start("French");
  EXPECT_EQ(State()["language"], "French");
  EXPECT_EQ(One("store")["userlanguage"], "French");
  Stop(false);  // stored at once: a crash keeps it
  Start("German");
  EXPECT_EQ(State()["language"], "French");
  Run("show LanguageWindow\nwait 0.5\nclick Arabic\nwait 0.1");
  EXPECT_EQ(State()["language"], "Arabic");
  Stop(false);  // the flag's choice too survives a crash
  Start("German");
  EXPECT_EQ(State()["language"], "Arabic");
  Run("language Spanish");
  Stop(false);
  Start("German");
  EXPECT_EQ(State()["language"], "Spanish");
}

TEST_F(ServiceWindowsScenario, ChineseDeviceNamesAndUnknownOnesAtFirstLaunch) {
  struct Case {
    const char* device;
    const char* language;
  };
  for (Case c : {Case{"ChineseSimplified", "Chinese"}, Case{"ChineseTraditional", "ChineseTW"}, Case{"Klingon", "English"}}) {
    Start(c.device);
    EXPECT_EQ(State()["language"], c.language) << c.device;
    EXPECT_EQ(One("store")["userlanguage"], c.language) << c.device;
    Stop(true);
    std::filesystem::remove_all(dir);
  }
}

TEST_F(ServiceWindowsScenario, ReplayCountsAFailureAndFiveMakeTheLockEligible) {
  Start("English", "ads interstitial nofill");  // no interstitial covers the board
  Run("play 4\nwait 0.5\nevents");
  for (int i = 1; i <= 5; ++i) {
    Run("click SettingBtn\nwait 0.5\nclick BtnReplay\nwait 1.5");
    const json s = State();
    EXPECT_EQ(s["game"]["failTime"], i);
    EXPECT_EQ(s["ui"]["lockButton"], i == 5);
    EXPECT_FALSE(s["ui"]["windows"]["settings"]);
    EXPECT_FALSE(s["ui"]["blockInput"]);
  }
  const json events = One("events");
  EXPECT_EQ(Count(events, "game", "OnFailStart"), 5);
  EXPECT_EQ(Count(events, "analytics", "fail4"), 5);  // each replay reported as a failure
  EXPECT_EQ(Count(events, "game", "OnCreateGame"), 5);
}

TEST_F(ServiceWindowsScenario, TheModeToggledTwiceRebuildsWithoutFailuresAndReturnsBoardAndButton) {
  Start();
  Run("play 3\nwait 0.5\nclick SettingBtn\nwait 0.5");
  const std::string offColour = One("find BtnBlack")["color"];
  Run("click BtnCloseSetting\nwait 0.5");
  const json before = State();
  Run("events\nclick SettingBtn\nwait 0.5\nclick BtnBlack\nwait 1.5");
  const std::string onColour = One("find BtnBlack")["color"];
  json s = State();
  EXPECT_TRUE(s["game"]["isBlackMode"]);
  EXPECT_EQ(One("store")["Black"], 1);
  EXPECT_EQ(s["game"]["failTime"], 0);
  EXPECT_NE(s["queues"]["bottom"][0]["color"], before["queues"]["bottom"][0]["color"]);
  EXPECT_NE(onColour, offColour);
  Run("click SettingBtn\nwait 0.5\nclick BtnBlack\nwait 1.5");
  s = State();
  EXPECT_FALSE(s["game"]["isBlackMode"]);
  EXPECT_EQ(s["game"]["failTime"], 0);
  EXPECT_EQ(s["queues"]["bottom"].size(), before["queues"]["bottom"].size());
  Run("click SettingBtn\nwait 0.5");
  EXPECT_EQ(One("find BtnBlack")["color"], offColour);
  const json events = One("events");
  EXPECT_EQ(Count(events, "game", "OnCreateGame"), 2);  // each toggle rebuilt the level
  for (const json& e : events) EXPECT_FALSE(e["kind"] == "analytics" && e["name"] == "fail3") << e;
}

TEST_F(ServiceWindowsScenario, HomeShowsTheMenuOverTheLevelAndPlayRebuildsItFromTheStart) {
  Start();
  Run("play 5\nwait 0.5\ntap\nwait 0.6");
  const json shot = State();
  const std::size_t full = shot["queues"]["bottom"].size() + 1;
  Run("click SettingBtn\nwait 0.5\nclick BtnHome\nwait 0.3");
  json s = State();
  EXPECT_TRUE(s["ui"]["introMenu"]);
  EXPECT_FALSE(s["ui"]["windows"]["settings"]);
  EXPECT_FALSE(s["game"]["isGameOver"]);  // the level stays behind the menu
  // Taps on the menu never reach the hidden board, not even after the language window.
  Run("tap 540 1700\nwait 0.3\nclick buttonLanguageIntro\nwait 0.5\nclick BtnCloseLanguage\nwait 0.6\ntap 540 1700\nwait 0.3");
  s = State();
  EXPECT_EQ(s["queues"]["bottom"].size(), full - 1);
  EXPECT_TRUE(s["ui"]["blockInput"]);
  Run("events\nclick buttonPlayIntro\nframes 3");
  s = State();
  EXPECT_FALSE(s["ui"]["introMenu"]);
  EXPECT_FALSE(s["ui"]["blockInput"]);
  EXPECT_EQ(s["level"]["lastPlayed"], 5);
  EXPECT_EQ(s["queues"]["bottom"].size(), full);  // rebuilt from the start, the press shot nothing
  EXPECT_EQ(Count(One("events"), "game", "OnCreateGame"), 1);
  Run("tap\nwait 0.3");
  EXPECT_EQ(State()["queues"]["bottom"].size(), full - 1);  // the board plays again
}

TEST_F(ServiceWindowsScenario, MissionsClimbOneTargetPerRefreshAndTheMedalChangesAtLevelsTwoAndFive) {
  Start();
  auto& missions = *Tamarow::Plus::MissionManager::Instance;
  auto& row = *missions.MissionList.at(0);
  GameLinks::SetMissionNum(0, 95);  // past every target of mission 0 (10, 25, 50, 75, 90)
  const std::vector<int> targets{25, 50, 75, 90, 90, 90};
  for (std::size_t open = 0; open < targets.size(); ++open) {
    Run("show MissionWindow\nwait 0.5");
    EXPECT_EQ(row.MTag, targets[open]) << "opening " << open;  // the target shown, before this refresh's climb
    const json text = One("find WindowCanvas/MissionWindow/MainUI/Window/MissionList/MissionCell/Text");
    EXPECT_NE(text["text"].get<std::string>().find(std::to_string(row.MTag)), std::string::npos) << text;
    if (row.Mlv >= 5) EXPECT_EQ(row.missionIcon->sprite, row.icon3);
    else if (row.Mlv >= 2) EXPECT_EQ(row.missionIcon->sprite, row.icon2);
    else EXPECT_EQ(row.missionIcon->sprite, row.icon1);
    Run("click BtnCloseMission\nwait 0.5");
  }
  const json store = One("store");
  EXPECT_EQ(store["missionRLv0"], 4);
  EXPECT_EQ(store["missionLv0"], 5);
  EXPECT_EQ(store["missionNum0"], 95);
  EXPECT_FALSE(missions.pointAni->activeSelf());  // closing hides the marker
  // A dot landed on ring 1 counts for mission 5 and the marker waits outside the window.
  Run("play 1\nwait 0.5\ntap\nwait 0.5");
  EXPECT_EQ(One("store")["missionNum5"], 1);
}

TEST_F(ServiceWindowsScenario, TheStripStaysLockedUntilLevel31ThenKeepsItsAppForFiveLevelEnds) {
  Start("English", "ads interstitial nofill");  // interstitials come from the test below
  auto& strip = *Tamarow::Plus::RandomAppsManager::Instance;
  ASSERT_GE(strip.uiList.size(), 5u);
  Run("play 30\nwait 0.5");
  GameManager::instance->Animation_Camera_Game_Over();
  Run("wait 1.5");
  EXPECT_FALSE(State()["ui"]["promoStrip"]);
  Run("play 31\nwait 0.5");
  auto shownApp = [&] {
    for (auto* b : strip.uiList)
      if (b->gameObject().activeSelf()) return b->info().id;
    return std::string();
  };
  GameManager::instance->Animation_Camera_Game_Over();
  Run("wait 1.5");
  EXPECT_TRUE(State()["ui"]["promoStrip"]);
  const std::string first = shownApp();
  EXPECT_EQ(strip.keepNum, 5);
  EXPECT_TRUE(State()["ui"]["promoStrip"]);
  Tamarow::Plus::IAD::OnInterstitialShown.Invoke();  // an interstitial goes on screen
  for (int i = 0; i < 5; ++i) {
    GameManager::instance->Animation_Camera_Game_Over();
    Run("wait 1.5");
    EXPECT_FALSE(State()["ui"]["promoStrip"]) << i;  // hidden until the next change
    EXPECT_EQ(shownApp(), first);
  }
  GameManager::instance->Animation_Camera_Game_Over();
  Run("wait 1.5");
  EXPECT_TRUE(State()["ui"]["promoStrip"]);
  EXPECT_EQ(strip.keepNum, 5);

  // Its entry opens the confirmation window, which blocks the board until it has gone.
  Run("events\nclick AppButton\nwait 0.5");
  json s = State();
  EXPECT_TRUE(s["ui"]["windows"]["link"]);
  EXPECT_TRUE(s["ui"]["blockInput"]);
  Run("click BtnOpenLink\nwait 0.1");
  bool opened = false;
  for (const json& e : One("events"))
    if (e["kind"] == "url") {
      EXPECT_NE(e["address"].get<std::string>().find("&utm_source=quennel"), std::string::npos) << e;
      opened = e["opened"];
    }
  EXPECT_TRUE(opened);
  Run("click BtnCloseLink\nwait 0.1");
  EXPECT_TRUE(State()["ui"]["blockInput"]);  // still sliding out
  Run("wait 0.5");
  s = State();
  EXPECT_FALSE(s["ui"]["windows"]["link"]);
  EXPECT_FALSE(s["ui"]["blockInput"]);
}

TEST_F(ServiceWindowsScenario, TheTapThatClosesAWindowIsNotAShot) {
  Start();
  Run("play 6\nwait 0.5");
  const std::size_t queued = State()["queues"]["bottom"].size();
  for (const char* window : {"SettingWindow", "MissionWindow", "LanguageWindow", "LinkWindow"}) {
    const std::string name(window);
    const std::string close = name == "SettingWindow" ? "BtnCloseSetting" : "BtnClose" + name.substr(0, name.size() - 6);
    Run("show " + name + "\nwait 0.5\nclick " + close + "\nwait 0.6");
    const json s = State();
    EXPECT_EQ(s["queues"]["bottom"].size(), queued) << name;
    EXPECT_FALSE(s["ui"]["blockInput"]) << name;
  }
  Run("tap\nwait 0.3");
  EXPECT_EQ(State()["queues"]["bottom"].size(), queued - 1);  // the next tap plays
}

// Every language has its entry, named after it, with its flag, and the whole list lies on
// a phone's screen, tall or not.
TEST_F(ServiceWindowsScenario, TheLanguageListFitsThePhoneWithAFlagForEveryLanguage) {
  using namespace LumoraEngine::Localization;
  for (int height : {1920, 2400}) {
    screenHeight = height;
    Start();
    Run("show LanguageWindow\nwait 0.6");
    const std::string list = "WindowCanvas/LanguageWindow/MainUI/Window/TransList/";
    for (Language language : AllLanguages()) {
      const std::string name = ToString(language);
      qe::GameObject* entry = host->engine().Find(list + name);
      ASSERT_TRUE(entry) << name;
      qe::Transform* flag = entry->transform().Find("Flag");
      ASSERT_TRUE(flag) << name;
      EXPECT_TRUE(flag->gameObject().GetComponent<qe::UIImage>()->sprite) << name << " has no flag picture";
      const auto corners = entry->GetComponent<qe::RectTransform>()->GetScreenCorners();
      ASSERT_TRUE(corners) << name;
      for (const qe::Vec2& c : *corners) {
        EXPECT_GE(c.x, 0) << name;
        EXPECT_LE(c.x, 1080) << name;
        EXPECT_GE(c.y, 0) << name;
        EXPECT_LE(c.y, height) << name;
      }
    }
    Run("click Welsh\nwait 0.1");  // an entry near the bottom takes its tap
    EXPECT_EQ(State()["language"], "Welsh");
    Stop(true);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
