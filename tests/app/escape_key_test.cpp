// Escape (the phone's back button) in the running game: it closes the open window, the
// topmost first, and does nothing when none is open.
#include <gtest/gtest.h>

#include "tests/app/game_driver_fixture.h"

namespace {

using app_test::GameDriverFixture;
using nlohmann::json;

json Windows(const json& state) { return state["ui"]["windows"]; }

TEST_F(GameDriverFixture, EscapeClosesTheTopmostOpenWindow) {
  Run("play 1\nwait 1\nclick SettingBtn\nwait 1\nshow LanguageWindow\nwait 1");
  json s = One("state");
  ASSERT_TRUE(Windows(s)["settings"]);
  ASSERT_TRUE(Windows(s)["language"]);

  Run("key escape\nwait 1");
  s = One("state");
  EXPECT_FALSE(Windows(s)["language"]);
  EXPECT_TRUE(Windows(s)["settings"]);

  Run("key escape\nwait 1");
  s = One("state");
  EXPECT_FALSE(Windows(s)["settings"]);
  EXPECT_FALSE(s["ui"]["blockInput"]);
}

TEST_F(GameDriverFixture, EscapeWithoutAWindowLeavesTheBoardAlone) {
  Run("play 1\nwait 1");
  const json before = One("state");
  Run("key escape\nwait 1");
  const json after = One("state");
  EXPECT_EQ(after["game"]["coreNum"], before["game"]["coreNum"]);
  EXPECT_EQ(after["ui"], before["ui"]);
}

}  // namespace
