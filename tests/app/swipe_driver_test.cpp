// The framework's input manager driven from outside through the driver's `swipe`: the
// showcase scene reads touches as swipes (longer than a fifth of the screen height, by
// the dominant axis), each also a touch of the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/host/game_host.h"
#include "app/host/start_scene.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "framework/services/input_manager.h"
#include "tests/support/driver_lines.h"

namespace {

using LumoraEngine::InputManager;

struct SwipeDriverTest : ::testing::Test, app_test::DriverLines {
  using DriverLines::Run;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "quennel-swipe-driver";
  std::unique_ptr<app::GameHost> host;
  std::map<std::string, int> raised;

  void SetUp() override {
    qe::Journal::Instance().Drain();
    qe::SetLogToStderr(false);
    std::filesystem::remove_all(dir);
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.scene = "framework-showcase";
    host = std::make_unique<app::GameHost>(o);
    std::string error;
    ASSERT_TRUE(app::InstallStartScene(*host, error)) << error;
    driver = std::make_unique<app::HeadlessDriver>(*host, out);
    InputManager::OnTouchLeft.Subscribe([this] { ++raised["left"]; }, this);
    InputManager::OnTouchRight.Subscribe([this] { ++raised["right"]; }, this);
    InputManager::OnTouchUp.Subscribe([this] { ++raised["up"]; }, this);
    InputManager::OnTouchDown.Subscribe([this] { ++raised["down"]; }, this);
    InputManager::OnTouchScreen.Subscribe([this] { ++raised["screen"]; }, this);
    Run("frames 2");
  }
  void TearDown() override {
    for (qe::Event<>* e : {&InputManager::OnTouchLeft, &InputManager::OnTouchRight, &InputManager::OnTouchUp,
                           &InputManager::OnTouchDown, &InputManager::OnTouchScreen})
      e->UnsubscribeOwner(this);
    driver.reset();
    host.reset();
    qe::Journal::Instance().Drain();
    std::filesystem::remove_all(dir);
  }
};

TEST_F(SwipeDriverTest, SwipesRaiseTheirDirectionAndShortOnesOnlyATouch) {
  // The panels leave the strip around y = 600 free of buttons; 1920 px high: swipes
  // must travel more than 384 px.
  struct Case {
    const char* swipe;
    const char* direction;  ///< null: none
  };
  const Case cases[] = {
      {"swipe 300 600 900 600 0.2", "right"},
      {"swipe 900 600 300 650 0.2", "left"},
      {"swipe 540 300 560 900 0.3", "up"},  // y grows upwards
      {"swipe 540 900 540 300 0", "down"},  // at once: down one frame, up the next
      {"swipe 300 600 700 800 0.1", "right"},  // diagonal, mostly across
      {"swipe 300 600 600 600 0.2", nullptr},  // 300 px: too short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swipe);
    raised.clear();
    Run(std::string(c.swipe) + "\nframes 1");
    const int directions = raised["left"] + raised["right"] + raised["up"] + raised["down"];
    if (c.direction) {
      EXPECT_EQ(directions, 1);
      EXPECT_EQ(raised[c.direction], 1);
      EXPECT_EQ(raised["screen"], 2);  // the press, and the swipe
    } else {
      EXPECT_EQ(directions, 0);
      EXPECT_EQ(raised["screen"], 1);
    }
  }
}

TEST_F(SwipeDriverTest, ASwipeTakesItsTimeAndAPausedGameGetsNone) {
  const double before = State()["time"].get<double>();
  Run("swipe 300 600 900 600 0.5");
  EXPECT_NEAR(State()["time"].get<double>() - before, 0.5 + 1.0 / 60, 1e-3);  // up 0.5 s after down
  raised.clear();
  Run("pause\nswipe 300 600 900 600 0.2\nresume\nframes 2");
  EXPECT_EQ(raised["right"], 0);
  EXPECT_EQ(raised["screen"], 0);
}

}  // namespace
