/*
 * Runs whole headless games and checks what is left behind. Command lines go through a small
 * helper into the option parser, which must either fill in the options or refuse. The game tests
 * build options for a small headless app, start a scene through a callback and call Run, which
 * steps the frames and returns an exit code. A component counts those frames, while the data
 * folder carries the saved store from one app to the next.
 */
#include "framework/app/game_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/render/image_loader.h"
#include "engine/store/active_store.h"
#include "engine/tween/shortcuts.h"

namespace LumoraEngine::testing {
namespace {

std::optional<GameAppOptions> Parse(std::vector<std::string> words) {
  // The entries point into `program` and `words`, so both must stay alive and unresized until the
  // parser returns.
  std::vector<char*> argv;
  std::string program = "game";
  argv.push_back(program.data());
  for (auto& w : words) argv.push_back(w.data());
  return ParseGameAppOptions(static_cast<int>(argv.size()), argv.data(), {.title = "Test"});
}

TEST(GameAppOptions, ReadTheCommandLineOverTheDefaults) {
  const auto o = Parse({"--headless", "--seconds", "2.5", "--screenshot", "a.png", "--data-dir", "d", "--screen",
                        "300x200", "--content-dir", "c"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->title, "Test");
  EXPECT_TRUE(o->headless);
  EXPECT_DOUBLE_EQ(o->seconds, 2.5);
  EXPECT_EQ(o->screenshot, "a.png");
  EXPECT_EQ(o->dataDir, "d");
  EXPECT_EQ(o->contentDir, "c");
  EXPECT_EQ(o->width, 300);
  EXPECT_EQ(o->height, 200);
  EXPECT_FALSE(Parse({})->headless);
}

TEST(GameAppOptions, RefuseWhatTheyCannotRead) {
  // Each row breaks one rule: a value is missing, negative, not a number, zero, fractional, or
  // lacks its second dimension.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"--help"}, {"--frames"}, {"--seconds"}, {"--seconds", "-1"}, {"--seconds", "soon"},
           {"--screen", "300"}, {"--screen", "0x200"}, {"--screen", "300.5x200"}, {"--screenshot"}})
    EXPECT_FALSE(Parse(words)) << words[0];
}

/// Counts its frames and asks to quit after `quitAfter` of them.
class FrameCounter : public qe::ComponentOf<FrameCounter> {
 public:
  int frames = 0;
  int quitAfter = -1;
  void Update() override {
    // Counting comes before the comparison, so quitAfter = 10 quits during the tenth Update; -1
    // never matches a count that rises from 0.
    if (++frames == quitAfter) gameObject().engine().RequestQuit();
  }
};

class GameAppTest : public ::testing::Test {
 protected:
  // Cleaning up here as well as in the destructor stops a store left by an aborted run from
  // satisfying the test that reads it back.
  GameAppTest() { std::filesystem::remove_all(dir); }
  ~GameAppTest() override { std::filesystem::remove_all(dir); }
  GameAppOptions Headless() {
    GameAppOptions o;
    o.headless = true;
    o.seconds = 1;
    o.width = 64;
    o.height = 96;
    o.contentDir = QN_SOURCE_DIR "/content";
    return o;
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "qn-game-app-test";
};

TEST_F(GameAppTest, AHeadlessRunStepsTheSceneSavesTheStoreAndDrawsTheLastFrame) {
  GameAppOptions o = Headless();
  o.dataDir = dir;
  o.screenshot = (dir / "last.png").string();
  // The constructor removed this folder, and a screenshot into a missing folder makes Run fail.
  std::filesystem::create_directories(dir);
  {
    GameApp app(o);
    FrameCounter* counter = nullptr;
    app.StartScene("Main", [&counter](qe::Engine& engine) {
      engine.CreateGameObject("Camera").AddComponent<qe::Camera>().backgroundColor = qe::Color(0, 0, 1, 1);
      qe::GameObject& disc = engine.CreateGameObject("Disc");
      disc.AddComponent<qe::SpriteRenderer>().color = qe::Color(1, 0, 0, 1);
      qe::DOMoveX(disc.transform(), 2, 0.5f);  // the tween system is there
      counter = &disc.AddComponent<FrameCounter>();
    });
    qe::ActiveStore().SetInt("runs", 1);
    ASSERT_EQ(app.Run(), 0);
    // One second gives 60 frames, so a step is 1/60 s and the half-second tween has ended at x =
    // 2.
    EXPECT_EQ(counter->frames, 60);
    EXPECT_FLOAT_EQ(app.engine().Find("Disc")->transform().position().x, 2);
  }
  const auto image = qe::LoadImageFile(o.screenshot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 64);
  EXPECT_EQ(image->height, 96);

  GameApp again(o);  // the store was saved at the end of the run
  EXPECT_EQ(again.store().GetInt("runs"), 1);
}

TEST_F(GameAppTest, AHeadlessRunEndsWhenTheGameQuitsAndAnUnwritableScreenshotFails) {
  GameAppOptions o = Headless();
  o.screenshot = (dir / "missing-folder" / "last.png").string();
  GameApp app(o);
  FrameCounter* counter = nullptr;
  app.StartScene("Main", [&counter](qe::Engine& engine) {
    counter = &engine.CreateGameObject("Counter").AddComponent<FrameCounter>();
    counter->quitAfter = 10;
  });
  // The counter stops the run at frame 10 of a possible 60; the 1 comes from the screenshot, whose
  // parent folder does not exist.
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(counter->frames, 10);
}

}  // namespace
}  // namespace LumoraEngine::testing
