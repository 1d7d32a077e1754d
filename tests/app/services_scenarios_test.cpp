// Driver scenarios of the app services: interstitial pacing over level outcomes, the
// waterfall's tiers, rewarded videos and the lock button, the analytics gateway and its
// SQLite table, the reminders around a pause, the review prompt and its fallback window,
// and sharing. Each test runs the whole game in process on the simulated ad network
// (loads answer 0.5 s after the request; the network is ready three frames after start).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
#include "engine/platform/desktop_platform.h"
#include "engine/store/kv_store.h"
#include "framework/localization/kova_localization.h"
#include "game/gameplay/game_manager.h"
#include "services/app_settings.h"
#include "services/notification_config.h"
#include "services/iad.h"
#include "services/rad.h"

namespace {

using nlohmann::json;
using Tamarow::Quennel2_Velloran::GameManager;

class ServicesScenario : public ::testing::Test, public app_test::DriverLines {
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
    Tamarow::Plus::NotificationConfig::Reset();
  }
  void TearDown() override {
    Stop();
    std::filesystem::remove_all(dir);
  }

  /// Starts the game; `before` may write the store first, as an earlier run would have.
  void Start(const std::function<void(qe::KvStore&)>& before = {}) {
    qe::Journal::Instance().Drain();
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    host = std::make_unique<app::GameHost>(o);
    if (before) before(host->store());
    app::InstallGame(*host);
    driver = std::make_unique<app::HeadlessDriver>(*host, out);
  }
  void Stop() {
    if (!host) return;
    host->Quit();
    driver.reset();
    host.reset();
  }
  json Store() { return One("store"); }
  json Events() { return One("events"); }

  /// The `ad` events of one type and action.
  static std::vector<json> Ads(const json& events, const std::string& type, const std::string& action) {
    std::vector<json> v;
    for (const json& e : OfKind(events, "ad"))
      if (e["type"] == type && e["action"] == action) v.push_back(e);
    return v;
  }
  static std::vector<std::string> AnalyticsNames(const json& events) {
    std::vector<std::string> v;
    for (const json& e : OfKind(events, "analytics")) v.push_back(e["name"]);
    return v;
  }
  /// Ends the running level as a contact of two dots does, and lets the replay build.
  void Lose() {
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->Animation_Camera_Game_Over();
    Run("wait 1");
  }
  /// Ends the running level as the landing of its last dot does; the next one builds.
  void Win() {
    ASSERT_TRUE(GameManager::instance);
    GameManager::instance->Animation_Camera_Success();
    Run("wait 1");
  }
  /// Plays level `n` once the ad network has started and its first ads have loaded.
  void PlayWhenAdsAreIn(int n = 1) {
    Run("wait 1\nplay " + std::to_string(n) + "\nframes 2");
    ASSERT_TRUE(State()["ads"]["isStart"]);
  }
};

// ---------------------------------------------------------------- interstitials

TEST_F(ServicesScenario, TheFirstInterstitialComesAtTheFourthOutcomeAndTheNextTwoOrThreeLater) {
  Start();
  PlayWhenAdsAreIn();
  ASSERT_TRUE(Tamarow::Plus::IAD::IADs);
  Tamarow::Plus::IAD::IADs->minPlaySeconds = 0;  // the outcome count alone
  Events();
  for (int i = 0; i < 3; ++i) Lose();
  Win();  // outcomes of either kind count
  json events = Events();
  ASSERT_EQ(Ads(events, "interstitial", "show").size(), 1u) << events;
  EXPECT_EQ(Ads(events, "interstitial", "show")[0]["tier"], "H1");
  const json ads = State()["ads"]["interstitial"];
  const int count = ads["numCount"];
  EXPECT_TRUE(count == 1 || count == 2) << ads;
  EXPECT_EQ(ads["numShow"], 4);
  EXPECT_TRUE(State()["ui"]["windows"].is_object());
  Run("ads finish\nwait 1");  // the interstitial leaves; a new one has loaded meanwhile

  int outcomes = 0;
  while (Ads(Events(), "interstitial", "show").empty() && outcomes < 6) {
    Lose();
    ++outcomes;
  }
  EXPECT_EQ(outcomes, 4 - count);  // two or three outcomes after the first
}

TEST_F(ServicesScenario, TheBackButtonClosesAFullScreenAdAndDoesNotReachTheGameUnderIt) {
  Start();
  PlayWhenAdsAreIn();
  for (int i = 0; i < 3; ++i) Lose();
  Win();
  ASSERT_EQ(Ads(Events(), "interstitial", "show").size(), 1u);
  Run("key back\nwait 1");
  json events = Events();
  EXPECT_EQ(Ads(events, "interstitial", "close").size(), 1u) << events;
  EXPECT_TRUE(OfKind(events, "toast").empty()) << events;
  json s = State();
  EXPECT_FALSE(s["ui"]["introMenu"]);  // the level under the ad stays as it was
  EXPECT_FALSE(host->engine().quitRequested());

  // A rewarded video left by the back button before its end pays nothing.
  ASSERT_TRUE(Tamarow::Plus::RAD::RADs);
  Tamarow::Plus::RAD::RADs->mode = 1;
  Tamarow::Plus::RAD::RADs->ShowRewardBasedVideo();
  Run("wait 1\nkey back\nwait 1");
  events = Events();
  EXPECT_EQ(Ads(events, "rewarded", "close").size(), 1u) << events;
  EXPECT_TRUE(Ads(events, "rewarded", "reward").empty()) << events;
  EXPECT_FALSE(State()["ui"]["introMenu"]);

  // With no ad on screen the press reaches the game again.
  Run("key back\nwait 0.5");
  EXPECT_TRUE(State()["ui"]["introMenu"]);
}

TEST_F(ServicesScenario, WithNoAdLoadedEveryLaterOutcomeTriesAgain) {
  Start();
  Run("ads interstitial nofill");
  PlayWhenAdsAreIn();
  for (int i = 0; i < 5; ++i) Lose();
  json events = Events();
  EXPECT_TRUE(Ads(events, "interstitial", "show").empty());
  EXPECT_EQ(State()["ads"]["interstitial"]["numCount"], 5);  // the count stands while nothing shows
  Run("ads interstitial fill");
  Lose();  // this outcome asks again (nothing loaded yet); the ad loads half a second later
  Lose();
  events = Events();
  EXPECT_EQ(Ads(events, "interstitial", "show").size(), 1u) << events;
}

TEST_F(ServicesScenario, ARewardPushesTheNextInterstitialBackByOneOutcome) {
  Start();
  PlayWhenAdsAreIn();
  for (int i = 0; i < 3; ++i) Lose();
  // A reward for something other than an unlock, between the third and fourth outcomes.
  ASSERT_TRUE(Tamarow::Plus::RAD::RADs);
  Tamarow::Plus::RAD::RADs->mode = 1;
  Tamarow::Plus::RAD::RADs->ShowRewardBasedVideo();
  Run("ads finish\nwait 1");
  EXPECT_EQ(State()["ads"]["interstitial"]["numShow"], 5);
  Events();
  Lose();
  EXPECT_TRUE(Ads(Events(), "interstitial", "show").empty());  // the fourth outcome passes
  Lose();
  EXPECT_EQ(Ads(Events(), "interstitial", "show").size(), 1u);  // the fifth shows it
  EXPECT_EQ(State()["ads"]["interstitial"]["numShow"], 4);
}

TEST_F(ServicesScenario, BeforeTheNetworkIsReadyNoOutcomeIsCounted) {
  Start();
  Run("play 1\nframes 1");  // the network answers three frames after start
  EXPECT_FALSE(State()["ads"]["isStart"]);
  ASSERT_TRUE(GameManager::instance);
  GameManager::instance->Animation_Camera_Game_Over();
  Run("wait 1");
  EXPECT_TRUE(State()["ads"]["isStart"]);
  EXPECT_EQ(State()["ads"]["interstitial"]["numCount"], 0);
}

// ---------------------------------------------------------------- the waterfall

TEST_F(ServicesScenario, TheMiddleTierIsAskedAfterOneSecondAndTheTierForAllAfterTwo) {
  Start();
  // The high tier finds no fill; the middle one, asked a second later, does.
  Run("ads interstitial nofill\nwait 0.7\nads interstitial fill\nwait 2");
  json events = Events();
  std::vector<std::string> tiers;
  for (const json& e : Ads(events, "interstitial", "request")) tiers.push_back(e["tier"]);
  EXPECT_EQ(tiers, (std::vector<std::string>{"H1", "M1"}));  // M1 loaded: A1 is not asked
  EXPECT_EQ(State()["ads"]["interstitial"]["adToShow"], "M1");
  Stop();

  std::filesystem::remove_all(dir);
  Start();
  Run("ads rewarded nofill\nwait 1.7\nads rewarded fill\nwait 1.5");
  events = Events();
  tiers.clear();
  for (const json& e : Ads(events, "rewarded", "request")) tiers.push_back(e["tier"]);
  EXPECT_EQ(tiers, (std::vector<std::string>{"H1", "M1", "A1"}));
  EXPECT_EQ(State()["ads"]["rewarded"]["adToShow"], "A1");  // only A1 loaded: A1 is shown
  EXPECT_TRUE(State()["ads"]["rewarded"]["ready"]);
}

// ---------------------------------------------------------------- lock button and reward

TEST_F(ServicesScenario, TheLockButtonNeedsFiveFailuresAndALoadedVideo) {
  Start();
  Run("ads interstitial nofill\nads rewarded nofill");
  PlayWhenAdsAreIn();
  for (int i = 0; i < 5; ++i) Lose();
  json s = State();
  EXPECT_EQ(s["game"]["failTime"], 5);
  EXPECT_FALSE(s["ui"]["lockButton"]);  // no video loaded; the check asked for one again
  Run("ads rewarded fill");
  Lose();  // the sixth build: the videos asked at the fifth had no fill, so a new request goes out
  EXPECT_FALSE(State()["ui"]["lockButton"]);
  Run("wait 2.5");  // it loads during the level: no change until the next build
  EXPECT_FALSE(State()["ui"]["lockButton"]);
  EXPECT_TRUE(State()["ads"]["rewarded"]["ready"]);
  Lose();
  EXPECT_TRUE(State()["ui"]["lockButton"]);
}

TEST_F(ServicesScenario, WatchingTheVideoSkipsTheLevelLikeAWinWithoutAnInterstitial) {
  Start();
  Run("ads interstitial nofill");
  PlayWhenAdsAreIn(3);
  for (int i = 0; i < 5; ++i) Lose();
  ASSERT_TRUE(State()["ui"]["lockButton"]);
  Run("ads interstitial fill\nwait 1");  // an interstitial is loaded and due, yet the unlock shows none
  const int countBefore = State()["ads"]["interstitial"]["numCount"];
  Run("click LockBtn\nwait 0.5\nclick BtnWatch\nframes 2");
  json events = Events();
  ASSERT_EQ(Ads(events, "rewarded", "show").size(), 1u) << events;

  // Closed early: no reward, the window stays, the level stays.
  Run("ads close\nwait 1");
  json s = State();
  EXPECT_TRUE(s["ui"]["windows"]["unlock"]);
  EXPECT_EQ(s["level"]["lastPlayed"], 3);
  EXPECT_EQ(s["game"]["failTime"], 5);
  EXPECT_TRUE(AnalyticsNames(Events()).empty());

  // Watched to the end: the reward unlocks the level and the next one is built.
  Run("click BtnWatch\nwait 5.2\nads close\nwait 1.5");
  events = Events();
  EXPECT_EQ(Ads(events, "rewarded", "reward").size(), 1u) << events;
  EXPECT_TRUE(Ads(events, "interstitial", "show").empty()) << events;
  const auto names = AnalyticsNames(events);
  // The reward is reported when it is earned; the unlock (its "level3") once the video closed.
  EXPECT_EQ(names, (std::vector<std::string>{"Ads0", "Mode0", "level3", "start4"}));
  s = State();
  EXPECT_FALSE(s["ui"]["windows"]["unlock"]);
  EXPECT_EQ(s["level"]["lastPlayed"], 4);
  EXPECT_EQ(s["level"]["unlocked"], 4);
  EXPECT_EQ(s["game"]["failTime"], 0);  // the skipped level counts no failure
  EXPECT_FALSE(s["ui"]["lockButton"]);
  EXPECT_EQ(s["ads"]["interstitial"]["numCount"], countBefore);
  EXPECT_EQ(s["ads"]["interstitial"]["numShow"], 5);
  EXPECT_EQ(Store()["Adstimes"], 1);
}

TEST_F(ServicesScenario, TheRewardCountResumesOneAboveTheStoredValue) {
  Start([](qe::KvStore& store) { store.SetInt("Adstimes", 2); });  // rewards 0 and 1 in an earlier run
  PlayWhenAdsAreIn();
  EXPECT_EQ(State()["ads"]["rewarded"]["Adstimes"], 3);
  Tamarow::Plus::RAD::RADs->mode = 1;
  Tamarow::Plus::RAD::RADs->ShowRewardBasedVideo();
  Run("ads finish\nwait 0.5");
  EXPECT_EQ(AnalyticsNames(Events()), (std::vector<std::string>{"start1", "Ads3", "Mode1"}));
  EXPECT_EQ(Store()["Adstimes"], 4);
}

// ---------------------------------------------------------------- analytics

TEST_F(ServicesScenario, AnalyticsArriveOnlyOnceTheGatewayOpensAndLandInTheTable) {
  Start();
  Run("play 1\nframes 1");  // "start1" is sent before the dependency check has answered
  EXPECT_FALSE(State()["analytics"]["isReady"]);
  Run("wait 0.5");
  EXPECT_TRUE(State()["analytics"]["isReady"]);
  Win();
  EXPECT_EQ(AnalyticsNames(Events()), (std::vector<std::string>{"level1", "start2"}));
  std::vector<std::string> rows;
  for (const auto& r : host->platform().analytics.Rows()) rows.push_back(r.event.name);
  EXPECT_EQ(rows, (std::vector<std::string>{"level1", "start2"}));
  EXPECT_TRUE(host->platform().analytics.CollectionEnabled());
  EXPECT_FALSE(host->platform().analytics.UserId().empty());
  EXPECT_EQ(host->platform().analytics.UserProperty("sign_up_method"), "Google");
}

TEST_F(ServicesScenario, AFailedDependencyCheckKeepsTheGatewayShutForTheRun) {
  Start();
  host->platform().analytics.SetDependencyStatus(qe::DependencyStatus::UnavailableMissing);
  Run("play 1\nwait 0.5");
  Win();
  json events = Events();
  EXPECT_TRUE(AnalyticsNames(events).empty());
  bool logged = false;
  for (const json& e : OfKind(events, "log"))
    logged |= e["level"] == "error" && e["text"].get<std::string>().find("UnavailableMissing") != std::string::npos;
  EXPECT_TRUE(logged) << events;
  EXPECT_TRUE(host->platform().analytics.Rows().empty());
}

// ---------------------------------------------------------------- reminders

TEST_F(ServicesScenario, EightRemindersOnPauseCancelledASecondAfterTheReturnAndNeverTwoSets) {
  Start();
  Run("wait 0.2");
  json events = Events();
  ASSERT_EQ(OfKind(events, "notification").size(), 1u);
  EXPECT_EQ(OfKind(events, "notification")[0]["action"], "cancelAll");

  Run("pause");
  auto scheduled = OfKind(Events(), "notification");
  ASSERT_EQ(scheduled.size(), 9u);
  EXPECT_EQ(scheduled[0]["action"], "cancelAll");  // whatever was pending goes first
  scheduled.erase(scheduled.begin());
  std::vector<double> delays;
  for (const json& n : scheduled) {
    EXPECT_EQ(n["action"], "schedule");
    EXPECT_EQ(n["title"], "Time to play!");
    delays.push_back(n["delay"]);
  }
  EXPECT_EQ(delays, (std::vector<double>{259200, 604800, 4500, 86400, 150000, 300000, 40000, 20000}));
  EXPECT_EQ(scheduled[2]["message"], "Your rings are spinning. Come back and play!");
  EXPECT_EQ(host->platform().notifications.Pending().size(), 8u);

  Run("resume\nwait 0.9");
  EXPECT_TRUE(OfKind(Events(), "notification").empty());  // still pending within the second
  Run("wait 0.2");
  auto cancelled = OfKind(Events(), "notification");
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0]["action"], "cancelAll");
  EXPECT_TRUE(host->platform().notifications.Pending().empty());

  // Leaving again within the second of a return, and quitting while paused: each time
  // the set replaces the pending one, so eight are pending, each once.
  Run("resume\nwait 0.5\npause");
  EXPECT_EQ(host->platform().notifications.Pending().size(), 8u);
  Run("resume\nwait 0.5\npause");
  host->Quit();
  EXPECT_EQ(host->platform().notifications.Pending().size(), 8u);
  auto last = OfKind(Events(), "notification");
  ASSERT_EQ(last.size(), 27u);  // a cancel and eight at each pause and at the quit
  EXPECT_EQ(last[18]["action"], "cancelAll");
}

TEST_F(ServicesScenario, RemindersKeepTheLanguageOfTheirFirstLookUp) {
  Start();
  Run("pause\nresume\nwait 1.1\nlanguage French\npause");
  auto scheduled = OfKind(Events(), "notification");
  ASSERT_EQ(scheduled.size(), 20u);  // the cancel at start, a cancel and eight, the cancel, a cancel and eight
  EXPECT_EQ(scheduled[19]["title"], "Time to play!");
  EXPECT_EQ(scheduled[19]["message"], scheduled[9]["message"]);
}

// ---------------------------------------------------------------- rating

TEST_F(ServicesScenario, TheReviewPromptComesOnceAtTheFirstWinAboveLevelTenAndNeverAfterARestart) {
  Start();
  Run("wait 0.5\nplay 10\nframes 2");
  Win();
  EXPECT_TRUE(OfKind(Events(), "review").empty());  // level 10 won: not yet
  Run("wait 1");
  Win();  // level 11
  Run("wait 0.2");
  json events = Events();
  auto review = OfKind(events, "review");
  ASSERT_EQ(review.size(), 2u) << events;
  EXPECT_EQ(review[0]["action"], "request");
  EXPECT_EQ(review[1]["action"], "launch");
  EXPECT_EQ(review[1]["ok"], true);
  EXPECT_EQ(Store()["AutoShowRate"], 1);
  EXPECT_EQ(Store()["InAppRate"], 1);
  EXPECT_FALSE(State()["ui"]["windows"]["rate"]);
  Win();
  EXPECT_TRUE(OfKind(Events(), "review").empty());
  Stop();

  Start();
  Run("wait 0.5\nplay 20\nframes 2");
  Win();
  EXPECT_TRUE(OfKind(Events(), "review").empty());
}

TEST_F(ServicesScenario, AFailedReviewRequestOpensTheRatingWindowWithItsNeverButton) {
  Start();
  Run("review fail\nwait 0.5\nplay 11\nframes 2");
  Win();
  json s = State();
  EXPECT_TRUE(s["ui"]["windows"]["rate"]);
  EXPECT_TRUE(s["ui"]["blockInput"]);
  EXPECT_TRUE(s["rate"]["neverButton"]);
  EXPECT_TRUE(One("find BtnCloseRate")["activeInHierarchy"]);
  EXPECT_EQ(Store()["InAppRate"], 0);
  Run("click BtnNever\nwait 0.6");
  s = State();
  EXPECT_FALSE(s["ui"]["windows"]["rate"]);
  EXPECT_FALSE(s["ui"]["blockInput"]);
  EXPECT_EQ(Store()["AutoShowRate"], 1);
}

TEST_F(ServicesScenario, TheWindowOpenedOnDemandHasNoNeverButtonAndRateNowKeepsItOpen) {
  Start();
  Run("wait 0.2\nshow RateWindow\nwait 0.5");
  json s = State();
  EXPECT_TRUE(s["ui"]["windows"]["rate"]);
  EXPECT_FALSE(s["rate"]["neverButton"]);
  Events();
  Run("click BtnRateNow\nframes 1");
  auto urls = OfKind(Events(), "url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["address"], Tamarow::Plus::AppSettings::RateAddress);
  EXPECT_TRUE(State()["ui"]["windows"]["rate"]);
  EXPECT_EQ(Store()["AutoShowRate"], 1);  // the automatic prompt is used up
  Run("click BtnCloseRate\nwait 0.6");
  EXPECT_FALSE(State()["ui"]["windows"]["rate"]);
}

// ---------------------------------------------------------------- sharing

TEST_F(ServicesScenario, TheShareButtonSharesTheInvitationWithBothStorePages) {
  Start();
  Run("wait 0.5\nclick buttonShareIntro\nframes 1");
  json events = Events();
  auto shares = OfKind(events, "share");
  ASSERT_EQ(shares.size(), 1u) << events;
  using namespace Tamarow::Plus::AppSettings;
  const std::string expected = std::string("I can't stop playing Quennel! Can you beat my level? Get it free:") +
                               "  Google Play  " + AndroidStorePrefix + AndroidAppId + "  App Store  " + IosStorePrefix +
                               IosAppId;
  EXPECT_EQ(shares[0]["text"], expected);
  EXPECT_EQ(host->platform().share.LastText(), expected);
  EXPECT_EQ(AnalyticsNames(events), std::vector<std::string>{"Share"});
  auto toasts = OfKind(events, "toast");  // the notice comes up as the game's toast
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["text"], "Copied to the clipboard");
}

}  // namespace
