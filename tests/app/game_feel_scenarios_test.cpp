// Driver scenarios of how the game answers the player: no tap reaches a board that is
// not in view yet, the tap gate's reasons, ads that pause the game and keep their
// distance, the banner's room, and taps that always answer.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
