// Driver scenarios of how the game answers the player: no tap reaches a board that is
// not in view yet, the tap gate's reasons, ads that pause the game and keep their
// distance, the banner's room, and taps that always answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/platform/desktop_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_system.h"
#include "framework/services/toast.h"
#include "game/flow/link_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/sound.h"
#include "services/iad.h"
#include "services/mission_data.h"
#include "tests/support/game_driver_fixture.h"

namespace {

using nlohmann::json;

struct GameFeel : app_test::GameDriverFixture {
  /// Runs frames until a game event named `name` (for `level`, when given) arrives;
  /// false after `limit` frames.
  bool WaitForGameEvent(const std::string& name, int level = 0, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      Run("frames 1");
      for (const json& e : OfKind(One("events"), "game"))
        if (e["name"] == name && (level == 0 || e.value("level", 0) == level)) return true;
    }
    return false;
  }
  /// Taps until the level is won or lost; the taps are spaced as a steady player's.
  void PlayOut(double spacing = 0.6) {
    for (int i = 0; i < 60; ++i) {
      if (State()["game"]["isGameOver"]) return;
      Run("tap\nwait " + std::to_string(spacing));
    }
  }
  /// Plays level `n` once the ad network has started and its first ads have loaded.
  void PlayWhenAdsAreIn(int n = 1) {
    Run("wait 1\nplay " + std::to_string(n) + "\nwait 0.7");
    ASSERT_TRUE(State()["ads"]["isStart"]);
  }
  /// Ends the level as a touch of two dots does; the same level builds again.
  void Lose() {
    ASSERT_TRUE(Tamarow::Quennel2_Velloran::GameManager::instance);
    Tamarow::Quennel2_Velloran::GameManager::instance->Animation_Camera_Game_Over();
    Run("wait 1.2");
  }
  int Shown(const json& events, const std::string& type) {
    int n = 0;
    for (const json& e : OfKind(events, "ad")) n += e["type"] == type && e["action"] == "show";
    return n;
  }
  static bool Holds(const json& s, const std::string& reason) {
    for (const json& r : s["ui"]["tapGate"])
      if (r == reason) return true;
    return false;
  }
};

TEST_F(GameFeel, TapsDuringTheSlideInShootNothingAndTheFirstAfterItShoots) {
  Run("play 1\nwait 0.5");
  PlayOut();
  const json over = State();
  ASSERT_TRUE(over["game"]["isGameOver"]);
  const int next = over["game"]["isSuccess"] ? 2 : 1;
  ASSERT_TRUE(WaitForGameEvent("OnCreateGame", next));
  // Built and shooting allowed, but the camera is still on its way in.
  json s = State();
  ASSERT_TRUE(s["game"]["playerCanShoot"]);
  ASSERT_GT(std::abs(s["camera"]["x"].get<double>()), 1.0);
  EXPECT_TRUE(Holds(s, "notInView"));
  const int dots = s["game"]["coreNum"];
  for (int i = 0; i < 5 && std::abs(State()["camera"]["x"].get<double>()) > 0.5; ++i) Run("tap\nframes 2");
  EXPECT_EQ(State()["game"]["coreNum"], dots);
  EXPECT_TRUE(State()["game"]["playerCanShoot"]);
  Run("wait 0.4");
  s = State();
  EXPECT_EQ(s["camera"]["x"], 0.0);
  EXPECT_FALSE(Holds(s, "notInView"));
  Run("tap\nframes 2");
  EXPECT_EQ(State()["game"]["coreNum"], dots - 1);
}

TEST_F(GameFeel, TheGateNamesEachReasonItHolds) {
  EXPECT_TRUE(Holds(State(), "menu"));
  Run("click buttonPlayIntro\nwait 0.5");
  EXPECT_TRUE(State()["ui"]["tapGate"].empty());
  Run("click SettingBtn\nwait 0.5");
  EXPECT_TRUE(Holds(State(), "window"));
  Run("click BtnHome\nwait 0.5");
  const json s = State();
  EXPECT_TRUE(Holds(s, "home"));
  EXPECT_TRUE(Holds(s, "menu"));
  EXPECT_FALSE(Holds(s, "window"));
  EXPECT_TRUE(s["ui"]["blockInput"]);  // the older switch still reads as blocked
  Run("pause");
  EXPECT_TRUE(Holds(State(), "paused"));
  Run("resume");
  EXPECT_FALSE(Holds(State(), "paused"));
}

TEST_F(GameFeel, AFullScreenAdStopsTheClockTheSoundAndTheTaps) {
  PlayWhenAdsAreIn();
  for (int i = 0; i < 4; ++i) Lose();  // the fourth outcome brings the first interstitial
  ASSERT_EQ(Shown(One("events"), "interstitial"), 1);
  Run("frames 2");
  json before = State();
  EXPECT_TRUE(Holds(before, "ad"));
  const int dots = before["game"]["coreNum"];
  Run("tap\nwait 1\ntap\nwait 1");
  json under = State();
  EXPECT_EQ(under["rings"][0]["angle"], before["rings"][0]["angle"]);  // nothing turned
  EXPECT_EQ(under["game"]["coreNum"], dots);                            // nothing shot
  using Tamarow::Quennel2_Velloran::Music;
  ASSERT_TRUE(Music::instance && Music::instance->audioSource);
  EXPECT_FALSE(Music::instance->audioSource->isPlaying());  // the music waits
  Run("ads finish\nwait 1");
  EXPECT_TRUE(Music::instance->audioSource->isPlaying());
  const json after = State();
  EXPECT_FALSE(Holds(after, "ad"));
  EXPECT_NE(after["rings"][0]["angle"], under["rings"][0]["angle"]);  // the board turns again
  Run("tap\nframes 2");
  EXPECT_EQ(State()["game"]["coreNum"], dots - 1);
}

TEST_F(GameFeel, NoInterstitialComesSoonerThanThirtySecondsOfPlayAfterTheLast) {
  PlayWhenAdsAreIn();
  for (int i = 0; i < 4; ++i) Lose();
  ASSERT_EQ(Shown(One("events"), "interstitial"), 1);
  Run("ads finish\nwait 1");
  // Quick losses: the count comes due within seconds, the cap holds the ad back.
  for (int i = 0; i < 6; ++i) Lose();
  EXPECT_EQ(Shown(One("events"), "interstitial"), 0);
  ASSERT_TRUE(Tamarow::Plus::IAD::IADs);
  EXPECT_GT(Tamarow::Plus::IAD::IADs->capSecondsLeft(), 0);
  Run("wait 25");  // 30 s of play since the close
  EXPECT_EQ(Tamarow::Plus::IAD::IADs->capSecondsLeft(), 0);
  Lose();  // the next outcome shows it
  EXPECT_EQ(Shown(One("events"), "interstitial"), 1);
}

TEST_F(GameFeel, TheUnlockCelebrationWaitsUntilTheVideoCloses) {
  Run("ads interstitial nofill");
  PlayWhenAdsAreIn(3);
  for (int i = 0; i < 5; ++i) Lose();
  ASSERT_TRUE(State()["ui"]["lockButton"]);
  Run("click LockBtn\nwait 0.5");
  One("events");
  Run("click BtnWatch\nwait 5.2");
  json events = One("events");
  int rewards = 0;
  for (const json& e : OfKind(events, "ad")) rewards += e["action"] == "reward";
  ASSERT_EQ(rewards, 1) << events;
  // Paid, but still on screen: nothing has moved under it.
  json s = State();
  EXPECT_EQ(s["level"]["lastPlayed"], 3);
  EXPECT_TRUE(OfKind(events, "game").empty()) << events;
  Run("ads close\nframes 2");
  bool celebration = false;
  for (const json& e : OfKind(One("events"), "game")) celebration |= e["name"] == "OnSuccessStart";
  EXPECT_TRUE(celebration);
  Run("wait 1.5");
  EXPECT_EQ(State()["level"]["lastPlayed"], 4);
}

// ---------------------------------------------------------------- taps that answer

TEST_F(GameFeel, AnAddressThatCannotBeOpenedSaysSoInThePlayersLanguage) {
  Run("wait 1\nlanguage Russian\nshow LinkWindow\nwait 0.6");
  ASSERT_TRUE(Tamarow::Plus::LinkManager::instance);
  Tamarow::Plus::LinkManager::instance->Address = "file:///etc/passwd";
  One("events");
  Run("click BtnOpenLink\nframes 2");
  const json events = One("events");
  const auto urls = OfKind(events, "url");
  ASSERT_EQ(urls.size(), 1u) << events;
  EXPECT_FALSE(urls[0]["opened"]);
  const auto toasts = OfKind(events, "toast");
  ASSERT_EQ(toasts.size(), 1u) << events;
  EXPECT_EQ(toasts[0]["text"], "Не удаётся открыть эту страницу");
}

TEST_F(GameFeel, AStarRatesAsRateNowDoesAndTheShortWindowHasNoEmptyBand) {
  Run("wait 1\nshow RateWindow\nwait 0.6");
  const double shortHeight = One("find BtnRateNow")["screen"]["y"];
  One("events");
  Run("click Star3\nframes 2");
  const auto urls = OfKind(One("events"), "url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["address"], "market://details?id=com.tamarow.quennel");
  EXPECT_TRUE(urls[0]["opened"]);
  EXPECT_EQ(One("store")["AutoShowRate"], 1);  // rated: never asked again
  EXPECT_NE(One("find WindowCanvas/RateWindow/MainUI/Window/Stars/Star3/Icon")["color"], One("find WindowCanvas/RateWindow/MainUI/Window/Stars/Star4/Icon")["color"]);  // lit up to the star pressed
  // With its never button (the stand-in for a failed review) the rate button moves up to
  // make room; without it, it sits where the never button would be.
  Run("key back\nwait 0.6\nreview fail\nreview-prompt\nwait 1");
  ASSERT_TRUE(State()["rate"]["neverButton"]);
  EXPECT_GT(One("find BtnRateNow")["screen"]["y"].get<double>(), shortHeight);
}

TEST_F(GameFeel, TheLanguageAndPromotionManagersLinesReachTheConsole) {
  Run("play 31\nwait 0.7");  // the promotion strip is unlocked past level 30
  Lose();
  std::vector<std::string> lines;
  for (const json& e : OfKind(One("events"), "log")) lines.push_back(e["text"]);
  auto has = [&](const std::string& start) {
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(has("userlanguage")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("changelanguage")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(has("num:0")) << ::testing::PrintToString(lines);  // the promotion strip's pacing
}

TEST_F(GameFeel, TheQuitToastStandsAboveTheBannerOnEveryShape) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1080, 1080}}) {
    host->SetScreen(w, h);
    Run("wait 6\nkey back\nframes 2");  // on the menu: the first press shows the toast
    ASSERT_EQ(OfKind(One("events"), "toast").size(), 1u) << w << "x" << h;
    const qe::UIRect box = LumoraEngine::Toast::Instance().MessageBox({static_cast<float>(w), static_cast<float>(h)});
    EXPECT_LE(box.y + box.height, h - State()["ui"]["bannerHeight"].get<float>()) << w << "x" << h;
  }
}

// ---------------------------------------------------------------- missions

TEST_F(GameFeel, EveryFinishedLevelIsARoundAndAReachedTargetIsCelebratedInThePlayersLanguage) {
  Run("play 1\nwait 0.7");
  Lose();
  EXPECT_EQ(One("store")["missionNum4"], 1);  // a loss is a round played
  Tamarow::Plus::MissionData::SetBalance(4, 99);  // one round short of the first target, 100
  Run("language French");
  One("events");
  Lose();
  const json store = One("store");
  EXPECT_EQ(store["missionNum4"], 100);
  std::vector<std::string> toasts;
  for (const json& e : OfKind(One("events"), "toast")) toasts.push_back(e["text"]);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], "Mission accomplie !\nJouez 100 parties");
  // The toast stands above the banner (its box has a top-left origin, y down).
  const json s = State();
  LumoraEngine::Toast& toast = LumoraEngine::Toast::Instance();
  const qe::UIRect box = toast.MessageBox({1080, 1920});
  EXPECT_LE(box.y + box.height, 1920 - s["ui"]["bannerHeight"].get<float>());
  // Celebrated once: the next round moves on to the next target quietly.
  Lose();
  EXPECT_TRUE(OfKind(One("events"), "toast").empty());
  EXPECT_EQ(One("store")["missionNum4"], 101);
}

// ---------------------------------------------------------------- refit

TEST_F(GameFeel, ASizeChangeRefitsTheCameraAndTheBannersBackdrop) {
  Run("wait 1.2\nplay 1\nwait 0.5");
  EXPECT_EQ(State()["camera"]["size"], 20.0);
  const double before = One("find BannerBackdrop")["screen"]["y"];
  host->SetScreen(432, 960);  // a narrower window: the wider view keeps the outer ring inside
  Run("frames 2");
  json s = State();
  EXPECT_EQ(s["camera"]["size"], 24.0);
  const int banner = s["ui"]["bannerHeight"];
  EXPECT_EQ(banner, static_cast<int>(std::lround(50.0 * 432 / 360)));
  // The backdrop is the banner's height plus its 5-unit rim, centred on the strip.
  const double centre = One("find BannerBackdrop")["screen"]["y"];
  EXPECT_NE(centre, before);
  EXPECT_NEAR(centre, (banner + 5 * 960.0 / 1920) / 2, 2.0);
}

// ---------------------------------------------------------------- lists

TEST_F(GameFeel, ArabicMissionRowsAreMirroredAndEveryRowOfAListSharesOneTextSize) {
  Run("wait 1\nlanguage Russian\nshow MissionWindow\nwait 0.6");
  const std::string row = "WindowCanvas/MissionWindow/MainUI/Window/MissionList/MissionCell";
  auto x = [&](const std::string& part) { return One("find " + row + "/" + part)["screen"]["x"].get<double>(); };
  EXPECT_LT(x("Icon"), x("Num"));  // medal left, count right
  // The long ring-mission texts and the short ones: one size for all nine rows.
  std::vector<int> sizes;
  qe::GameObject* list = host->engine().FindIncludingInactive("MissionList");
  ASSERT_TRUE(list);
  for (qe::Transform* cell : list->transform().children())
    if (qe::Transform* t = cell->Find("Text")) sizes.push_back(t->gameObject().GetComponent<qe::UIText>()->maxSize);
  ASSERT_EQ(sizes.size(), 9u);
  EXPECT_EQ(std::count(sizes.begin(), sizes.end(), sizes[0]), 9) << ::testing::PrintToString(sizes);
  EXPECT_LT(sizes[0], 40);  // the longest Russian row does not fit the design size

  Run("language Arabic\nframes 2");
  EXPECT_GT(x("Icon"), x("Num"));  // mirrored: medal right, count left
  Run("language English\nframes 2");
  EXPECT_LT(x("Icon"), x("Num"));
}

// ---------------------------------------------------------------- the banner's room

struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"16:9", 1080, 1920}, {"19.5:9", 1080, 2340}, {"20:9", 1080, 2400},
                             {"4:3", 1536, 2048},  {"1:1", 1080, 1080},  {"landscape", 1920, 1080},
                             {"small landscape", 960, 540}};

struct BannerRoom : GameFeel, ::testing::WithParamInterface<Shape> {
  /// Every shown button whose centre the banner would take, or where another element
  /// takes the tap: "path (reason)".
  std::vector<std::string> Blocked(int banner) {
    std::vector<std::string> out;
    qe::UISystem& ui = host->ui();
    for (qe::Button* b : host->engine().FindObjectsOfType<qe::Button>()) {
      qe::GameObject& obj = b->gameObject();
      if (!ui.IsShown(obj) || !b->interactable) continue;
      const auto c = ui.ScreenCenterOf(obj);
      if (!c) continue;
      if (c->y <= banner) out.push_back(obj.Path() + " (under the banner)");
      if (c->x < 0 || c->y < 0 || c->x > GetParam().width || c->y > GetParam().height)
        out.push_back(obj.Path() + " (off screen)");
    }
    return out;
  }
};

TEST_P(BannerRoom, TheBannerIsFiftyDpAtMostATenthAndNoButtonSitsUnderIt) {
  const Shape shape = GetParam();
  host->SetScreen(shape.width, shape.height);
  Run("wait 1.5");
  json s = State();
  ASSERT_TRUE(s["ui"]["banner"]);
  const int banner = s["ui"]["bannerHeight"];
  // 50 dp at a phone's density (its shorter side is 360 dp), capped at a tenth.
  const double dp = 50.0 * std::min(shape.width, shape.height) / 360.0;
  EXPECT_EQ(banner, static_cast<int>(std::lround(std::min(dp, 0.1 * shape.height)))) << shape.name;
  EXPECT_TRUE(Blocked(banner).empty()) << shape.name << " menu: " << ::testing::PrintToString(Blocked(banner));
  for (const char* window : {"SettingWindow", "MissionWindow", "LanguageWindow", "RateWindow", "UnlockWindow", "LinkWindow"}) {
    Run(std::string("show ") + window + "\nwait 0.6");
    EXPECT_TRUE(Blocked(banner).empty()) << shape.name << " " << window << ": " << ::testing::PrintToString(Blocked(banner));
    Run("key back\nwait 0.6");
  }
  Run("click buttonPlayIntro\nwait 0.6");
  EXPECT_TRUE(Blocked(banner).empty()) << shape.name << " level: " << ::testing::PrintToString(Blocked(banner));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BannerRoom, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           std::string n;
                           for (char c : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

TEST_F(GameFeel, ClickFailsWhereTheBannerWouldTakeTheTapAndTheBannerStaysAfterItsPage) {
  Run("wait 1.5");
  ASSERT_TRUE(State()["ui"]["banner"]);
  // A button moved down into the banner's strip: the tap is the banner's.
  qe::GameObject* play = host->ui().FindUI("buttonPlayIntro");
  ASSERT_TRUE(play);
  auto* rt = play->GetComponent<qe::RectTransform>();
  ASSERT_TRUE(rt);
  const qe::Vec2 was = rt->anchoredPosition;
  rt->anchoredPosition = {was.x, -2000};
  const json error = Try("click buttonPlayIntro");
  ASSERT_TRUE(error.is_object());
  EXPECT_NE(error["error"].get<std::string>().find("banner"), std::string::npos) << error;
  rt->anchoredPosition = was;
  // A tap on the banner opens its page; back from it, the banner is still drawn.
  host->platform().ads.ClickBanner();
  Run("wait 1");
  const json s = State();
  EXPECT_TRUE(s["ui"]["banner"]);
  EXPECT_GT(s["ui"]["bannerHeight"], 0);
  EXPECT_TRUE(One("find BannerBackdrop")["active"]);
}

}  // namespace
