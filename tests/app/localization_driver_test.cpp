// The driver's language commands against the whole game: switching language relabels
// the menus and windows, is remembered, and bad names are refused without stopping.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "tests/support/game_driver_fixture.h"

namespace {

using nlohmann::json;

using LocalizationDriver = app_test::GameDriverFixture;

TEST_F(LocalizationDriver, SwitchRelabelsTheMenusAndIsRemembered) {
  Try("wait 0.2");
  EXPECT_EQ(Try("find IntroCanvas/IntroMenu/Subtitle")["text"], "Dots & Rings");
  EXPECT_EQ(Try("state")["language"], "English");
  EXPECT_TRUE(Try("language french").is_null());  // case does not matter, as in the language menu
  Try("wait 0.1");
  EXPECT_EQ(Try("state")["language"], "French");
  EXPECT_EQ(Try("text BtnClose")["value"], "Fermer");
  EXPECT_EQ(Try("find IntroCanvas/IntroMenu/Subtitle")["text"], "Points et anneaux");
  Try("show UnlockWindow");  // a window's texts follow the language once it is shown
  Try("wait 0.1");
  EXPECT_EQ(Try("find WindowCanvas/UnlockWindow/MainUI/Window/Title")["text"], Try("text TitleUnlockNext")["value"]);
  EXPECT_EQ(Try("store")["userlanguage"], "French");
}

TEST_F(LocalizationDriver, BadNamesAndKeys) {
  EXPECT_TRUE(Try("language Klingon").contains("error"));
  EXPECT_TRUE(Try("language").contains("error"));
  const json missing = Try("text NoSuchKey");
  EXPECT_EQ(missing["key"], "NoSuchKey");
  EXPECT_TRUE(missing["value"].is_null());
  EXPECT_TRUE(Try("text btnclose")["value"].is_null());  // keys are case-sensitive
  EXPECT_EQ(Try("state")["language"], "English");
}

}  // namespace
