// Driver scenarios of the phone's back button (`key back`, Escape on desktop): it closes
// the open window, brings the intro menu back over a level, and on the menu quits at
// the second press, after the "Press again to Quit !" toast.
#include <gtest/gtest.h>

#include "engine/store/data_dir.h"
#include "engine/store/kv_store.h"
#include "framework/services/toast.h"
#include "tests/support/game_driver_fixture.h"

namespace app_test {
namespace {

struct BackButtonScenario : GameDriverFixture {
  json Ui() { return One("state")["ui"]; }
  std::vector<json> Toasts() { return OfKind(One("events"), "toast"); }
};

TEST_F(BackButtonScenario, APressClosesTheOpenWindowAndNothingElse) {
  Run("play 2\nwait 1\nshow SettingWindow\nwait 1");
  ASSERT_TRUE(Ui()["windows"]["settings"]);
  Run("key back\nwait 1");
  const json ui = Ui();
  EXPECT_FALSE(ui["windows"]["settings"]);
  EXPECT_FALSE(ui["blockInput"]);  // the board takes taps again
  EXPECT_FALSE(ui["introMenu"]);   // still on the level
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(BackButtonScenario, OnALevelAPressShowsTheIntroMenuOverIt) {
  Run("play 4\nwait 1");
  ASSERT_FALSE(Ui()["introMenu"]);
  Run("key back\nwait 0.5");
  const json s = One("state");
  EXPECT_TRUE(s["ui"]["introMenu"]);
  EXPECT_EQ(s["level"]["lastPlayed"], 4);  // the level stays behind the menu
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(BackButtonScenario, OnTheMenuOnePressShowsTheToastForThreeSeconds) {
  Run("wait 1\nkey back\nwait 0.5");
  const auto toasts = Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["text"], "Press again to Quit !");
  EXPECT_EQ(toasts[0]["position"], "BottomCenter");
  EXPECT_TRUE(LumoraEngine::Toast::IsVisible());
  EXPECT_FALSE(host->engine().quitRequested());
  Run("wait 2.6");  // three seconds after the press
  EXPECT_FALSE(LumoraEngine::Toast::IsVisible());
  // A press in the next counting window prompts again.
  Run("wait 3.5\nkey back\nwait 0.2");
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_FALSE(host->engine().quitRequested());
}

TEST_F(BackButtonScenario, AWindowClosedByBackDoesNotCountTowardsQuitting) {
  Run("wait 1\nshow LanguageWindow\nwait 1\nkey back\nwait 1\nkey back\nwait 0.2");
  EXPECT_EQ(Toasts().size(), 1u);  // the menu's first press
  EXPECT_FALSE(host->engine().quitRequested());
}

TEST_F(BackButtonScenario, TwoPressesOnTheMenuQuitWithExitZeroAndProgressSaved) {
  Run("play 3\nwait 1\nkey back\nwait 0.5");  // back to the menu from level 3
  std::istringstream script("key back\nwait 0.5\nkey back\nwait 0.5\nstate\n");
  EXPECT_EQ(driver->Run(script), 0);
  EXPECT_TRUE(host->engine().quitRequested());
  EXPECT_EQ(out.str().find("\"ui\""), std::string::npos);  // nothing ran after the quit
  driver.reset();
  host.reset();
  qe::KvStore store;
  ASSERT_TRUE(store.Open(qe::StoreFilePath(dir)));
  EXPECT_EQ(store.GetInt("LastPlayed", 0), 3);
  EXPECT_EQ(store.GetInt("LevelUnlocked", 0), 3);
}

TEST_F(BackButtonScenario, BackIsTheDriversNameForEscape) {
  Run("wait 1\nkey escape\nwait 0.2");
  EXPECT_EQ(Toasts().size(), 1u);
  EXPECT_TRUE(Try("key home").contains("error"));
}

}  // namespace
}  // namespace app_test
