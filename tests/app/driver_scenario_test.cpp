// Whole games through the driver: the game installed on a host with a fresh store, played
// with driver commands, checked through `state` and `events`.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "tests/support/game_driver_fixture.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "game/flow/intro_ui_manager.h"

namespace {

using nlohmann::json;

using app_test::GameDriverFixture;

TEST_F(GameDriverFixture, LevelOneWonWithThreeSpacedTaps) {
  // Level 1: three dots for ring 1 and none standing; the ring turns about 50 degrees a
  // second, so taps a second apart land well clear of each other.
  json s = One("play 1\nstate");
  EXPECT_EQ(s["level"]["requested"], 1);
  EXPECT_EQ(s["game"]["coreNum"], 3);
  EXPECT_EQ(s["game"]["isGameOver"], false);
  ASSERT_EQ(s["queues"]["bottom"].size(), 3u);
  EXPECT_EQ(s["queues"]["bottom"][0]["num"], 1);
  EXPECT_EQ(s["queues"]["bottom"][0]["ring"], 1);

  Run("wait 0.5\ntap\nframes 3");
  s = One("state");
  ASSERT_EQ(s["flying"].size(), 1u);
  EXPECT_EQ(s["flying"][0]["ring"], 1);
  EXPECT_EQ(s["game"]["coreNum"], 2);
  EXPECT_EQ(s["game"]["playerCanShoot"], false);
  Run("wait 1\ntap\nwait 1\ntap\nwait 0.2");
  s = One("state");
  EXPECT_EQ(s["game"]["isSuccess"], true);
  EXPECT_EQ(s["game"]["isGameOver"], true);
  EXPECT_EQ(s["game"]["coreNum"], 0);
  EXPECT_TRUE(s["queues"]["bottom"].empty());
  EXPECT_EQ(s["rings"][0]["dots"].size(), 3u);
  for (const json& d : s["rings"][0]["dots"]) {
    EXPECT_TRUE(d["angle"].is_number());
    EXPECT_TRUE(d["x"].is_number() && d["y"].is_number());
  }
  Run("wait 1");

  const json events = One("events");
  ASSERT_TRUE(events.is_array());
  for (const json& e : events) {
    EXPECT_TRUE(e["t"].is_number()) << e;
    EXPECT_TRUE(e["kind"].is_string()) << e;
  }
  // The intro menu then moves on to level 2: the last game event.
  const auto game = OfKind(events, "game");
  ASSERT_EQ(game.size(), 4u) << events;
  EXPECT_EQ(game[0], (json{{"t", 0.0}, {"kind", "game"}, {"name", "OnCreateGame"}, {"level", 1}}));
  EXPECT_EQ(game[3]["name"], "OnCreateGame");
  EXPECT_EQ(game[3]["level"], 2);
  EXPECT_EQ(game[1]["name"], "OnSuccessStart");
  EXPECT_EQ(game[2]["name"], "OnSuccessComplete");
  EXPECT_FALSE(game[1].contains("level"));
  EXPECT_NEAR(game[2]["t"].get<double>() - game[1]["t"].get<double>(), 0.4, 2.0 / 60);
  // The last tap was at 2.5 s; the dot lands 0.1 s later.
  EXPECT_NEAR(game[1]["t"].get<double>(), 2.6, 3.0 / 60);

  int shots = 0, passes = 0;
  for (const json& e : OfKind(events, "sound")) {
    ASSERT_TRUE(e["clip"].is_string()) << e;
    ASSERT_TRUE(e["muted"].is_boolean()) << e;
    EXPECT_EQ(e["muted"], false);
    shots += e["clip"] == "shot";
    passes += e["clip"] == "pass";
  }
  EXPECT_EQ(shots, 3);
  EXPECT_EQ(passes, 1);
  EXPECT_TRUE(Problems(events).empty()) << events;
  EXPECT_TRUE(One("events").empty());  // drained
}

TEST_F(GameDriverFixture, PlayBeforeTheFirstFrameKeepsItsBoard) {
  Run("play 2\nframes 1");
  const json s = One("state");
  EXPECT_EQ(s["game"]["isGameOver"], false);
  EXPECT_EQ(s["queues"]["bottom"].size(), 4u);
  EXPECT_EQ(s["rings"][0]["dots"].size(), 2u);
  EXPECT_EQ(s["camera"]["size"], 20);
}

TEST_F(GameDriverFixture, ContactFailsOnceAndTheLevelIsPlayedAgain) {
  // Level 2 starts with a dot standing at the bottom entry point, and its ring has
  // hardly moved half a second in: the first shot meets it.
  Run("play 2\nwait 0.5\ntap\nwait 0.3");
  const json s = One("state");
  EXPECT_EQ(s["game"]["isGameOver"], true);
  EXPECT_EQ(s["game"]["isSuccess"], false);
  EXPECT_EQ(s["game"]["failTime"], 1);
  EXPECT_TRUE(s["flying"].empty());  // the shot dot stopped where it touched
  Run("wait 1");
  const json events = One("events");
  // The intro menu replays the level once the failure is complete.
  const auto game = OfKind(events, "game");
  ASSERT_EQ(game.size(), 4u) << events;
  EXPECT_EQ(game[3]["name"], "OnCreateGame");
  EXPECT_EQ(game[3]["level"], 2);
  EXPECT_EQ(game[1]["name"], "OnFailStart");
  EXPECT_EQ(game[2]["name"], "OnFailComplete");
  EXPECT_NEAR(game[2]["t"].get<double>() - game[1]["t"].get<double>(), 0.6, 2.0 / 60);
  int fails = 0;
  for (const json& e : OfKind(events, "sound")) fails += e["clip"] == "fail";
  EXPECT_EQ(fails, 1);
}

TEST_F(GameDriverFixture, ALevelBuiltDuringAFlightStartsClean) {
  // The shot dot is still flying when level 5 is built from the pool it went back to:
  // its flight must not carry a set-up dot of the new board away.
  Run("play 1\nwait 2\ntap\nframes 9\nplay 5\nwait 0.5");
  const json s = One("state");
  EXPECT_EQ(s["game"]["isGameOver"], false);
  EXPECT_EQ(s["game"]["failTime"], 0);
  const float entry[4] = {4.35f, 6.15f, 7.85f, 9.65f};
  for (int k = 0; k < 4; ++k)
    for (const json& d : s["rings"][k]["dots"])
      EXPECT_NEAR(std::hypot(d["x"].get<double>(), d["y"].get<double>()), entry[k], 0.05) << d;
  const json events = One("events");
  for (const json& e : OfKind(events, "game")) EXPECT_NE(e["name"], "OnFailStart") << events;
}

// A second host in the same process (this test runs after the others) reports each
// event once: the first host's subscriptions went with it.
TEST_F(GameDriverFixture, EachHostReportsItsEventsOnce) {
  Run("play 1\nwait 0.1");
  const json events = One("events");
  EXPECT_EQ(OfKind(events, "game").size(), 1u) << events;
  EXPECT_EQ(Problems(events).size(), 0u) << events;
  // Level 0 does not exist: one warning, and level 1 is built instead.
  ASSERT_TRUE(Tamarow::Quennel2_Velloran::IntroUIManager::instance);
  Tamarow::Quennel2_Velloran::IntroUIManager::instance->PlayLevel(0);
  const json bad = Run("wait 0.1\nevents").back();
  EXPECT_EQ(OfKind(bad, "game").size(), 1u) << bad;
  EXPECT_EQ(OfKind(bad, "log").size(), 1u) << bad;
}

}  // namespace

namespace {

using app_test::GameDriverFixture;

// As on a phone, a paused application gets no input: a tap sent while paused is gone,
// not kept for the resume; a click says it was dropped.
TEST_F(GameDriverFixture, InputWhilePausedIsDropped) {
  Run("play 1\nwait 1");
  const int dots = One("state")["game"]["coreNum"];
  ASSERT_GE(dots, 2);
  Run("pause\ntap\nkey space\nframes 3");
  EXPECT_TRUE(Try("click SettingBtn").contains("error"));
  Run("resume\nwait 0.5");
  json s = One("state");
  EXPECT_EQ(s["game"]["coreNum"], dots);
  EXPECT_FALSE(s["ui"]["windows"]["settings"]);
  Run("tap\nwait 0.5");  // after the resume taps shoot again
  EXPECT_EQ(One("state")["game"]["coreNum"], dots - 1);
}

// Level numbers start at 1: `play` refuses anything below and leaves the store and the
// board as they were; `level` is a query that never writes the store.
TEST_F(GameDriverFixture, PlayRefusesLevelsBelowOneAndLevelChangesNothing) {
  Run("play 3\nwait 0.5");
  const json before = One("store");
  for (const char* bad : {"play 0", "play -5", "play -2147483648"}) {
    SCOPED_TRACE(bad);
    const json answer = Try(bad);
    ASSERT_TRUE(answer.contains("error")) << answer;
    EXPECT_NE(answer["error"].get<std::string>().find("levels start at 1"), std::string::npos);
  }
  for (const char* query : {"level 1201", "level 2147483647", "level -4", "level 0", "level 7"})
    EXPECT_TRUE(One(query).contains("levelNumber")) << query;
  EXPECT_EQ(One("store"), before);
  EXPECT_EQ(One("state")["level"]["requested"], 3);
  EXPECT_EQ(One("level 1300")["levelNumber"], 1300);
}

}  // namespace
