/*
 * Tests the building of store page links, the quit request and the scene loader, which is followed
 * from activation through its delay to the active scene.
 */
#include "framework/services/helper.h"

#include <gtest/gtest.h>

#include "framework/services/scene_loader.h"
#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

class HelperTest : public ServicesTest {};

TEST_F(HelperTest, StorePagesAreOpenedOnlyForPackageNames) {
  // The name goes into the query unchanged, so a character such as & or / makes the whole name
  // fail instead of being cut off or escaped.
  const std::pair<const char*, const char*> cases[] = {
      {"com.studio.game", "market://details?id=com.studio.game"},
      {"com.studio.game&referrer=x", ""},
      {"com.studio/../x", ""},
      {"", ""},
      {".com", ""},
  };
  for (const auto& [name, url] : cases) EXPECT_EQ(Helper::AndroidMarketUrl(name), url) << name;
}

TEST_F(HelperTest, QuitAsksTheHostToEnd) {
  Helper::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(HelperTest, ASceneLoaderLoadsOnStartAfterItsDelay) {
  engine.RegisterScene("Level", [](qe::Engine&) {});
  qe::GameObject& obj = engine.CreateGameObject("Loader");
  // Stays inactive until the fields are set, because activation starts the loader and it must find
  // its scene, delay and flag in place.
  obj.SetActive(false);
  SceneLoader& loader = obj.AddComponent<SceneLoader>();
  loader.scene.sceneName = "Level";
  loader.delay = 0.5f;
  loader.loadOnStart = true;
  obj.SetActive(true);
  Frames(1);
  EXPECT_NE(engine.activeSceneName(), "Level");
  // At 0.25 s a frame, the 0.5 s delay is still running after one frame and over after four.
  Frames(3);
  EXPECT_EQ(engine.activeSceneName(), "Level");
}

TEST_F(HelperTest, ANegativeDelayCountsAsNone) {
  SceneLoader& loader = engine.CreateGameObject("Loader").AddComponent<SceneLoader>();
  loader.delay = -3;
  loader.OnValidate();
  EXPECT_FLOAT_EQ(loader.delay, 0.f);
}

}  // namespace
}  // namespace LumoraEngine::testing
