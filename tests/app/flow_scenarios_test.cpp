// Driver scenarios of the game flow: the intro menu, level navigation and its stored
// progress, the sound button, windows that block the board, the game-canvas buttons and
// the camera after a level transition. Each test runs the whole game in process (host,
// scene, driver) and asserts on the driver's JSON answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "tests/support/driver_lines.h"
#include "engine/platform/desktop_platform.h"
#include "engine/store/active_store.h"
#include "engine/store/kv_store.h"
#include "game/flow/flow_links.h"
#include "game/flow/intro_ui_manager.h"
#include "game/flow/unlock_manager.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"
#include "services/app_settings.h"
#include "services/data_manager.h"

namespace {

using nlohmann::json;
using namespace Tamarow::Quennel2_Velloran;

class FlowScenario : public ::testing::Test, public app_test::DriverLines {
 public:
  using DriverLines::Run;  // not ::testing::Test::Run
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("quennel-flow-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::unique_ptr<app::GameHost> host;

  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override {
    Stop();
    std::filesystem::remove_all(dir);
  }

  /// Starts the game on the data folder; `before` may write the store first, as an
  /// earlier run of the application would have.
  void Start(const std::function<void(qe::KvStore&)>& before = {}) {
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.screenWidth = screenWidth;
    o.screenHeight = screenHeight;
    host = std::make_unique<app::GameHost>(o);
    if (before) before(host->store());
    app::InstallGame(*host);
    driver = std::make_unique<app::HeadlessDriver>(*host, out);
    Run("events");  // start-up events out of the way
  }
  /// Quits the application as the driver's end of input does and destroys the host.
  void Stop() {
    if (!host) return;
    host->Quit();
    driver.reset();
    host.reset();
  }

  /// Runs driver lines; every line must succeed. Returns what they printed.
  json Store() { return One("store"); }
  json Find(const std::string& path) { return One("find " + path); }
  /// The game events (kind "game") since the last call, as "name" or "name level".
  std::vector<std::string> GameEventNames() {
    std::vector<std::string> names;
    for (auto& e : One("events")) {
      if (e["kind"] != "game") continue;
      std::string n = e["name"].get<std::string>();
      if (e.contains("level")) n += " " + std::to_string(e["level"].get<int>());
      names.push_back(n);
    }
    return names;
  }

  /// Presses play on the intro menu and lets the level build (one frame for the press,
  /// one for the delayed start).
  void PressPlay() {
    Run("click buttonPlayIntro\nframes 2");
    EXPECT_EQ(GameEventNames().size(), 1u);
  }
  /// Ends the running level as the landing of its last dot does.
  void Win() {
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->Animation_Camera_Success();
  }
  /// Ends the running level as a contact of two dots does.
  void Lose() {
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->Animation_Camera_Game_Over();
  }
};

TEST_F(FlowScenario, FirstLaunchCreatesBothLevelKeysAndPlayBuildsLevelOneAFrameLater) {
  Start();
  json store = Store();
  EXPECT_EQ(store["LastPlayed"], 1);
  EXPECT_EQ(store["LevelUnlocked"], 1);
  EXPECT_FALSE(store.contains("Sound"));  // every other key stays absent until written
  // Created with a save: a second store on the same file already has them.
  qe::KvStore reopened;
  reopened.Open(host->store().FilePath());
  EXPECT_EQ(reopened.GetInt("LastPlayed", -1), 1);
  EXPECT_EQ(reopened.GetInt("LevelUnlocked", -1), 1);

  json s = State();
  EXPECT_TRUE(s["ui"]["introMenu"]);
  EXPECT_TRUE(s["game"]["isGameOver"]);

  Run("click buttonPlayIntro\nframes 1");
  s = State();
  EXPECT_FALSE(s["ui"]["introMenu"]);    // the press hides the menu at once
  EXPECT_TRUE(s["game"]["isGameOver"]);  // the level is built one frame later
  EXPECT_TRUE(GameEventNames().empty());

  Run("frames 1");
  EXPECT_EQ(GameEventNames(), std::vector<std::string>{"OnCreateGame 1"});
  s = State();
  EXPECT_EQ(s["ui"]["levelText"], "Lv 1");
  EXPECT_EQ(s["level"]["requested"], 1);
  EXPECT_FALSE(s["game"]["isGameOver"]);
  EXPECT_GT(s["game"]["coreNum"].get<int>(), 0);
}

TEST_F(FlowScenario, StartUpKeepsStoredProgressAndPlayResumesThere) {
  Start([](qe::KvStore& s) {
    s.SetInt("LastPlayed", 7);
    s.SetInt("LevelUnlocked", 9);
  });
  json store = Store();
  EXPECT_EQ(store["LastPlayed"], 7);
  EXPECT_EQ(store["LevelUnlocked"], 9);
  PressPlay();
  json s = State();
  EXPECT_EQ(s["level"]["requested"], 7);
  EXPECT_EQ(s["ui"]["levelText"], "Lv 7");
  EXPECT_EQ(s["level"]["unlocked"], 9);
}

TEST_F(FlowScenario, WinStoresTheNextLevelBeforeBuildingItAndARestartResumesThere) {
  Start();
  PressPlay();
  // What a second reader of the store file sees at the moment each level is built.
  std::vector<std::pair<int, int>> savedAtBuild;  // (level built, LastPlayed on disk)
  const std::filesystem::path file = host->store().FilePath();
  GameEvents::OnCreateGame.Subscribe(
      [&](int level) {
        qe::KvStore onDisk;
        onDisk.Open(file);
        savedAtBuild.emplace_back(level, onDisk.GetInt("LastPlayed", -1));
      },
      this);
  Win();
  Run("wait 0.45");  // OnSuccessComplete at 0.4 s; the camera is still on its way out
  EXPECT_EQ(Store()["LastPlayed"], 1);
  Run("wait 0.4");
  GameEvents::OnCreateGame.UnsubscribeOwner(this);
  EXPECT_EQ(GameEventNames(), (std::vector<std::string>{"OnSuccessStart", "OnSuccessComplete", "OnCreateGame 2"}));
  ASSERT_EQ(savedAtBuild.size(), 1u);
  EXPECT_EQ(savedAtBuild[0], std::make_pair(2, 2));
  json s = State();
  EXPECT_EQ(s["level"]["lastPlayed"], 2);
  EXPECT_EQ(s["level"]["unlocked"], 2);
  EXPECT_EQ(s["ui"]["levelText"], "Lv 2");

  Stop();
  Start();  // the application starts again on the same data
  EXPECT_EQ(Store()["LastPlayed"], 2);
  EXPECT_EQ(State()["ui"]["levelText"], "Lv 2");  // the menu names the level play will build
  PressPlay();
  json again = State();
  EXPECT_EQ(again["level"]["requested"], 2);
  EXPECT_EQ(again["ui"]["levelText"], "Lv 2");
}

TEST_F(FlowScenario, FailureReplaysTheSameLevelAndCountsFailures) {
  Start();
  PressPlay();
  for (int failure = 1; failure <= 2; ++failure) {
    Lose();
    Run("wait 1");  // OnFailComplete at 0.6 s, then a 0.3 s camera move, then the rebuild
    EXPECT_EQ(GameEventNames(), (std::vector<std::string>{"OnFailStart", "OnFailComplete", "OnCreateGame 1"}))
        << "failure " << failure;
    json s = State();
    EXPECT_EQ(s["game"]["failTime"], failure);
    EXPECT_FALSE(s["game"]["isGameOver"]);
    EXPECT_EQ(s["level"]["lastPlayed"], 1);
    EXPECT_EQ(s["level"]["unlocked"], 1);
    EXPECT_EQ(s["camera"]["x"], 0);
  }
  // A win clears the count; the next level starts fresh.
  Win();
  Run("wait 1");
  json s = State();
  EXPECT_EQ(s["game"]["failTime"], 0);
  EXPECT_EQ(s["level"]["lastPlayed"], 2);
}

TEST_F(FlowScenario, PreviousLevelNeverGoesBelowOneAndStillMovesTheCamera) {
  struct Case {
    int from;
    int expected;
  };
  for (Case c : {Case{1, 1}, Case{4, 3}}) {
    SCOPED_TRACE(c.from);
    Start([&](qe::KvStore& s) {
      s.SetInt("LastPlayed", c.from);
      s.SetInt("LevelUnlocked", 4);
    });
    Run("click buttonPreviousLevel\nframes 1\nwait 0.15");
    json s = State();
    EXPECT_LT(s["camera"]["x"].get<double>(), -5);  // sliding out to the left
    EXPECT_EQ(s["camera"]["y"], -1);
    EXPECT_EQ(s["camera"]["z"], -10);
    EXPECT_TRUE(GameEventNames().empty());
    Run("wait 0.2");
    EXPECT_EQ(GameEventNames(), std::vector<std::string>{"OnCreateGame " + std::to_string(c.expected)});
    s = State();
    EXPECT_GT(s["camera"]["x"].get<double>(), 5);  // coming back in from the right
    EXPECT_EQ(s["level"]["lastPlayed"], c.expected);
    EXPECT_EQ(s["level"]["unlocked"], 4);
    EXPECT_EQ(s["ui"]["levelText"], "Lv " + std::to_string(c.expected));
    Run("wait 0.4");
    EXPECT_EQ(State()["camera"]["x"], 0);
    Stop();
  }
}

TEST_F(FlowScenario, PlayingHigherRaisesTheUnlockedLevelAndReplayingLowerKeepsIt) {
  Start();
  struct Case {
    int play;
    int lastPlayed;
    int unlocked;
  };
  for (Case c : {Case{5, 5, 5}, Case{3, 3, 5}, Case{5, 5, 5}, Case{6, 6, 6}}) {
    Run("play " + std::to_string(c.play));
    json store = Store();
    EXPECT_EQ(store["LastPlayed"], c.lastPlayed) << c.play;
    EXPECT_EQ(store["LevelUnlocked"], c.unlocked) << c.play;
    EXPECT_EQ(State()["ui"]["levelText"], "Lv " + std::to_string(c.play));
  }
}

TEST_F(FlowScenario, LevelsAboveTheTableKeepTheirUnfoldedNumber) {
  Start([](qe::KvStore& s) {
    s.SetInt("LastPlayed", 1201);
    s.SetInt("LevelUnlocked", 1201);
  });
  PressPlay();
  json s = State();
  EXPECT_EQ(s["level"]["requested"], 1201);
  EXPECT_EQ(s["level"]["folded"], 101);
  EXPECT_EQ(s["level"]["lastPlayed"], 1201);
  EXPECT_EQ(s["ui"]["levelText"], "Lv 1201");
  Win();
  Run("wait 1");
  s = State();
  EXPECT_EQ(s["level"]["requested"], 1202);
  EXPECT_EQ(s["level"]["folded"], 102);
  EXPECT_EQ(s["level"]["lastPlayed"], 1202);
  EXPECT_EQ(s["level"]["unlocked"], 1202);
  EXPECT_EQ(s["ui"]["levelText"], "Lv 1202");
}

TEST_F(FlowScenario, SoundButtonTwiceRestoresTheStoreAndBothIcons) {
  Start();
  const std::string on = "IntroCanvas/IntroMenu/buttonSoundIntro/SoundOn";
  const std::string off = "IntroCanvas/IntroMenu/buttonSoundIntro/SoundOff";
  EXPECT_TRUE(Find(on)["active"]);
  EXPECT_FALSE(Find(off)["active"]);
  Run("events");

  Run("click buttonSoundIntro\nframes 1");
  EXPECT_EQ(Store()["Sound"], 0);
  EXPECT_FALSE(Find(on)["active"]);
  EXPECT_TRUE(Find(off)["active"]);
  bool musicMuted = false;
  for (auto& e : One("events")) musicMuted |= e["kind"] == "music" && e["action"] == "mute";
  EXPECT_TRUE(musicMuted);
  qe::KvStore onDisk;  // the button saves at once
  onDisk.Open(host->store().FilePath());
  EXPECT_EQ(onDisk.GetInt("Sound", -1), 0);

  Run("click buttonSoundIntro\nframes 1");
  EXPECT_EQ(Store()["Sound"], 1);
  EXPECT_TRUE(Find(on)["active"]);
  EXPECT_FALSE(Find(off)["active"]);
  bool musicUnmuted = false;
  for (auto& e : One("events")) musicUnmuted |= e["kind"] == "music" && e["action"] == "unmute";
  EXPECT_TRUE(musicUnmuted);
}

TEST_F(FlowScenario, AStoredMutedSoundShowsTheOffIconAtStart) {
  Start([](qe::KvStore& s) { s.SetInt("Sound", 0); });
  EXPECT_FALSE(Find("IntroCanvas/IntroMenu/buttonSoundIntro/SoundOn")["active"]);
  EXPECT_TRUE(Find("IntroCanvas/IntroMenu/buttonSoundIntro/SoundOff")["active"]);
  Run("click buttonSoundIntro\nframes 1");
  EXPECT_EQ(Store()["Sound"], 1);
  EXPECT_TRUE(Find("IntroCanvas/IntroMenu/buttonSoundIntro/SoundOn")["active"]);
}

TEST_F(FlowScenario, AWindowBlocksTheBoardUntilItsClosingFadeEnds) {
  Start();
  PressPlay();
  const int dots = State()["game"]["coreNum"];
  ASSERT_GE(dots, 2);

  Run("click SettingBtn\nframes 1");
  json s = State();
  EXPECT_TRUE(s["ui"]["blockInput"]);
  EXPECT_TRUE(s["ui"]["windows"]["settings"]);
  EXPECT_EQ(s["game"]["coreNum"], dots);  // the press on the button did not shoot

  Run("tap\nwait 0.5");  // open: taps go nowhere
  EXPECT_EQ(State()["game"]["coreNum"], dots);

  Run("click BtnCloseSetting\nwait 0.2\ntap\nframes 2");  // during the fade-out
  s = State();
  EXPECT_TRUE(s["ui"]["blockInput"]);
  EXPECT_TRUE(s["ui"]["windows"]["settings"]);
  EXPECT_EQ(s["game"]["coreNum"], dots);

  Run("wait 0.2");  // the fade has ended
  s = State();
  EXPECT_FALSE(s["ui"]["blockInput"]);
  EXPECT_FALSE(s["ui"]["windows"]["settings"]);
  EXPECT_FALSE(s["ui"]["playButton"]);

  Run("tap\nframes 2");  // the first tap after the window shoots
  EXPECT_EQ(State()["game"]["coreNum"], dots - 1);
}

TEST_F(FlowScenario, TheMissionWindowLeavesNoTapBehindIt) {
  Start();
  PressPlay();
  const int dots = State()["game"]["coreNum"];
  Run("click MissionBtn\nwait 0.5");
  EXPECT_TRUE(State()["ui"]["windows"]["missions"]);
  Run("click BtnCloseMission\nwait 0.5");
  EXPECT_FALSE(State()["ui"]["blockInput"]);
  Run("tap\nframes 2");
  EXPECT_EQ(State()["game"]["coreNum"], dots - 1);
}

TEST_F(FlowScenario, FiveFailuresOfferTheLockAndTheRewardSkipsTheLevel) {
  Start();
  Run("ads interstitial nofill");  // no interstitial covers the board at the fourth outcome
  PressPlay();
  for (int i = 0; i < 4; ++i) {
    Lose();
    Run("wait 1");
  }
  EXPECT_FALSE(State()["ui"]["lockButton"]);  // four failures: still hidden
  Lose();
  Run("wait 1");
  json s = State();
  EXPECT_EQ(s["game"]["failTime"], 5);
  EXPECT_TRUE(s["ui"]["lockButton"]);
  const int dots = s["game"]["coreNum"];

  // Closed without a reward: nothing is unlocked and the board is free again.
  Run("click LockBtn\nwait 0.5");
  s = State();
  EXPECT_TRUE(s["ui"]["windows"]["unlock"]);
  EXPECT_TRUE(s["ui"]["blockInput"]);
  EXPECT_EQ(s["game"]["coreNum"], dots);
  Run("click BtnCloseUnlock\nwait 0.5");
  s = State();
  EXPECT_FALSE(s["ui"]["windows"]["unlock"]);
  EXPECT_FALSE(s["ui"]["blockInput"]);
  EXPECT_EQ(s["level"]["lastPlayed"], 1);

  // Opened again, and this time the video pays: the window goes at once and the level
  // counts as passed.
  Run("click LockBtn\nwait 0.5");
  Run("events");
  ASSERT_TRUE(UnlockManager::Instance);
  UnlockManager::Instance->UnlockNext();
  s = State();
  EXPECT_FALSE(s["ui"]["windows"]["unlock"]);
  EXPECT_FALSE(s["ui"]["blockInput"]);
  Run("wait 1");
  EXPECT_EQ(GameEventNames(), (std::vector<std::string>{"OnSuccessStart", "OnSuccessComplete", "OnCreateGame 2"}));
  s = State();
  EXPECT_EQ(s["game"]["failTime"], 0);
  EXPECT_FALSE(s["ui"]["lockButton"]);
  const int next = s["game"]["coreNum"];
  Run("tap\nframes 2");  // the first tap of the next level shoots
  EXPECT_EQ(State()["game"]["coreNum"], next - 1);
}

TEST_F(FlowScenario, PlayButtonShowsWhileBlockedAndItsPressUnblocksWithoutShooting) {
  Start();
  PressPlay();
  const int dots = State()["game"]["coreNum"];
  ASSERT_GE(dots, 2);
  EXPECT_FALSE(State()["ui"]["playButton"]);

  InputTouch::BLOCK_INPUT = true;  // as a window that blocks the board
  Run("frames 2");
  json s = State();
  EXPECT_TRUE(s["ui"]["playButton"]);
  Run("tap\nframes 2");  // blocked: goes nowhere
  EXPECT_EQ(State()["game"]["coreNum"], dots);

  Run("click PlayBtn\nframes 2");
  s = State();
  EXPECT_FALSE(s["ui"]["blockInput"]);
  EXPECT_FALSE(s["ui"]["playButton"]);
  EXPECT_EQ(s["game"]["coreNum"], dots);  // the press on the button is not a shot

  Run("tap\nframes 2");  // the next tap is
  EXPECT_EQ(State()["game"]["coreNum"], dots - 1);
}

TEST_F(FlowScenario, TransitionsKeepTheCameraSizeTheScreenFitChose) {
  struct Case {
    int width, height;
    double size;
  };
  for (Case c : {Case{1080, 2400, 24}, Case{1080, 1920, 20}, Case{1536, 2048, 18}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    screenWidth = c.width;
    screenHeight = c.height;
    Start();
    PressPlay();
    EXPECT_EQ(State()["camera"]["size"], c.size);
    Win();  // next level: out to the right, in from the left
    Run("wait 1");
    json s = State();
    EXPECT_EQ(s["level"]["requested"], 2);
    EXPECT_EQ(s["camera"]["size"], c.size);
    EXPECT_EQ(s["camera"]["x"], 0);
    IntroUIManager::instance->OnClickedButtonPreviousLevel();  // out to the left, in from the right
    Run("wait 0.8");
    s = State();
    EXPECT_EQ(s["level"]["requested"], 1);
    EXPECT_EQ(s["camera"]["size"], c.size);
    Stop();
  }
}

}  // namespace

namespace {

TEST_F(FlowScenario, SideButtonsOpenTheirAddressesAndShareReportsOnlyOnceAnalyticsIsReady) {
  Start();
  host->platform().analytics.SetDependencyStatus(qe::DependencyStatus::UnavailableOther);  // the gateway stays shut
  Run("click buttonLikeIntro\nframes 1\nclick buttonRateIntro\nframes 1\nclick buttonTwitterIntro\nframes 1");
  std::vector<std::string> opened;
  std::string rateOpenedAs;
  for (auto& e : One("events"))
    if (e["kind"] == "url" && e["opened"] == true) {
      opened.push_back(e["address"]);
      if (e["address"] == Tamarow::Plus::AppSettings::RateAddress) rateOpenedAs = e.value("openedAs", "");
    }
  // One page per press: the like button's app form opened, so not its web form too. The
  // store address opens the store's web page (no store app here).
  EXPECT_EQ(opened, (std::vector<std::string>{Tamarow::Plus::AppSettings::FacebookApp,
                                              Tamarow::Plus::AppSettings::RateAddress,
                                              Tamarow::Plus::AppSettings::TwitterAddress}));
  EXPECT_EQ(rateOpenedAs, "https://play.google.com/store/apps/details?id=com.tamarow.quennel");

  auto shares = [&] {
    int n = 0;
    for (auto& e : One("events")) n += e["kind"] == "analytics" && e["name"] == "Share";
    return n;
  };
  Run("click buttonShareIntro\nframes 1");
  EXPECT_EQ(shares(), 0);  // analytics not started yet: dropped
  ASSERT_TRUE(Tamarow::Plus::DataManager::instance);
  Tamarow::Plus::DataManager::instance->isReady = true;
  Run("click buttonShareIntro\nframes 1");
  EXPECT_EQ(shares(), 1);
  EXPECT_TRUE(State()["ui"]["introMenu"]);  // nothing else happens
}

TEST_F(FlowScenario, TheLanguageButtonOpensItsWindowOverTheMenu) {
  Start();
  Run("click buttonLanguageIntro\nframes 1");
  json s = State();
  EXPECT_TRUE(s["ui"]["windows"]["language"]);
  EXPECT_TRUE(s["ui"]["blockInput"]);
  EXPECT_TRUE(s["ui"]["introMenu"]);
  Run("wait 0.5\nclick BtnCloseLanguage\nwait 0.5");
  s = State();
  EXPECT_FALSE(s["ui"]["windows"]["language"]);
  EXPECT_FALSE(s["ui"]["blockInput"]);
}

}  // namespace

namespace {

/// The sound events of one `events` answer that are shots.
int Shots(const json& events) {
  int n = 0;
  for (const json& e : events) n += e["kind"] == "sound" && e["clip"] == "shot";
  return n;
}

// After a restart at level 5 the menu is shown over a board built behind it: presses on
// its buttons and taps on its empty places never shoot there, so no level is won or lost
// unseen and every previous-level press moves one level down.
TEST_F(FlowScenario, TapsOnTheIntroMenuNeverReachTheBoardBehindIt) {
  Start();
  Run("play 5\nwait 1");
  Stop();
  Start();
  json s = State();
  EXPECT_TRUE(s["ui"]["introMenu"]);
  EXPECT_EQ(s["ui"]["levelText"], "Lv 5");  // the level play will build

  std::vector<std::string> built;
  for (int press = 0; press < 5; ++press) {
    Run("click buttonPreviousLevel\nwait 0.7\ntap 100 1500\nwait 0.1\ntap 980 1800\nwait 0.2");
    for (const std::string& name : GameEventNames()) built.push_back(name);
  }
  EXPECT_EQ(built, (std::vector<std::string>{"OnCreateGame 4", "OnCreateGame 3", "OnCreateGame 2", "OnCreateGame 1",
                                             "OnCreateGame 1"}));
  s = State();
  EXPECT_EQ(s["level"]["lastPlayed"], 1);
  EXPECT_EQ(s["game"]["failTime"], 0);
  EXPECT_TRUE(s["ui"]["introMenu"]);
  EXPECT_EQ(s["ui"]["levelText"], "Lv 1");
  const int dots = s["game"]["coreNum"];

  // The press on play is not a shot either; the first tap on the level is.
  Run("click buttonPlayIntro\nframes 3");
  json events = One("events");
  EXPECT_EQ(Shots(events), 0) << events;
  EXPECT_EQ(State()["game"]["coreNum"], dots);
  Run("tap\nframes 2");
  EXPECT_EQ(State()["game"]["coreNum"], dots - 1);
}

// Presses quicker than the camera's transition count too: each one moves a level down,
// and only the level the last one heads for is built.
TEST_F(FlowScenario, QuickPreviousPressesEachCount) {
  Start([](qe::KvStore& s) { s.SetInt("LastPlayed", 6); });
  Run("click buttonPreviousLevel\nwait 0.15\nclick buttonPreviousLevel\nwait 0.15\nclick buttonPreviousLevel\nwait 1");
  EXPECT_EQ(GameEventNames(), std::vector<std::string>{"OnCreateGame 3"});
  json s = State();
  EXPECT_EQ(s["level"]["lastPlayed"], 3);
  EXPECT_EQ(s["camera"]["x"], 0);
  Run("click buttonPreviousLevel\nwait 1");  // after it, presses count from the built level
  EXPECT_EQ(GameEventNames(), std::vector<std::string>{"OnCreateGame 2"});
}

// A damaged store may hold level numbers below 1 or at the end of the integers: play
// still builds a real level, the menu names it, and moving on never wraps around.
TEST_F(FlowScenario, StoredLevelNumbersBelowOneAreReadAsOneAndNothingOverflows) {
  struct Case {
    int lastPlayed, unlocked;
    int plays;             // the level the play button builds
    int storedUnlocked;    // "LevelUnlocked" after start-up
  };
  const int kMax = std::numeric_limits<int>::max();
  const int kMin = std::numeric_limits<int>::min();
  for (Case c : {Case{0, 0, 1, 1}, Case{-5, 3, 1, 3}, Case{kMin, kMin, 1, 1}, Case{kMax, kMax, kMax, kMax}}) {
    SCOPED_TRACE(std::to_string(c.lastPlayed) + "/" + std::to_string(c.unlocked));
    Start([&](qe::KvStore& s) {
      s.SetInt("LastPlayed", c.lastPlayed);
      s.SetInt("LevelUnlocked", c.unlocked);
    });
    json store = Store();
    EXPECT_EQ(store["LastPlayed"], c.plays);
    EXPECT_EQ(store["LevelUnlocked"], c.storedUnlocked);
    EXPECT_EQ(State()["ui"]["levelText"], "Lv " + std::to_string(c.plays));
    PressPlay();
    json s = State();
    EXPECT_EQ(s["level"]["requested"], c.plays);
    EXPECT_FALSE(s["game"]["isGameOver"]);  // a real board, one that can be played
    EXPECT_GT(s["game"]["coreNum"].get<int>(), 0);
    Win();
    Run("wait 1");
    EXPECT_EQ(State()["level"]["lastPlayed"], c.plays == kMax ? kMax : c.plays + 1);
    IntroUIManager::instance->OnClickedButtonPreviousLevel();
    Run("wait 1");
    EXPECT_GE(State()["level"]["lastPlayed"].get<int>(), 1);
    Stop();
  }
}

// The play (resume) button sits above the windows' backdrops: pressing it closes the
// open window and frees the board, and the press itself is not a shot.
TEST_F(FlowScenario, ThePlayButtonIsAboveTheWindowsAndClosesTheOpenOne) {
  Start();
  PressPlay();
  const int dots = State()["game"]["coreNum"];
  struct Case {
    const char* opener;
    const char* window;
  };
  for (Case c : {Case{"SettingBtn", "settings"}, Case{"MissionBtn", "missions"}}) {
    SCOPED_TRACE(c.opener);
    Run(std::string("click ") + c.opener + "\nwait 1");
    json s = State();
    EXPECT_TRUE(s["ui"]["windows"][c.window]);
    EXPECT_TRUE(s["ui"]["playButton"]);
    Run("click PlayBtn\nframes 2");
    s = State();
    EXPECT_FALSE(s["ui"]["blockInput"]);
    EXPECT_FALSE(s["ui"]["playButton"]);
    Run("wait 0.5");
    s = State();
    EXPECT_FALSE(s["ui"]["windows"][c.window]);
    EXPECT_FALSE(s["ui"]["blockInput"]);
    EXPECT_EQ(s["game"]["coreNum"], dots);
  }
  Run("tap\nframes 2");
  EXPECT_EQ(State()["game"]["coreNum"], dots - 1);
}

// Over the intro menu there is nothing to resume: a window opened from the menu blocks
// the board without showing the play button.
TEST_F(FlowScenario, NoPlayButtonOverTheIntroMenu) {
  Start();
  Run("click buttonLanguageIntro\nwait 0.5");
  json s = State();
  EXPECT_TRUE(s["ui"]["blockInput"]);
  EXPECT_FALSE(s["ui"]["playButton"]);
}

// `click` taps an element's centre; when another element covers it there, the click
// fails, names what covers it, and taps nothing.
TEST_F(FlowScenario, AClickOnACoveredElementFailsAndNamesTheCover) {
  Start();
  PressPlay();
  Run("click SettingBtn\nwait 1");
  out.str("");
  EXPECT_FALSE(driver->Execute("click MissionBtn"));
  const json answer = json::parse(out.str());
  out.str("");
  ASSERT_TRUE(answer.contains("error"));
  EXPECT_NE(answer["error"].get<std::string>().find("WindowCanvas/SettingWindow/MainUI"), std::string::npos) << answer;
  Run("wait 1");
  EXPECT_FALSE(State()["ui"]["windows"]["missions"]);  // nothing was tapped
}

}  // namespace
