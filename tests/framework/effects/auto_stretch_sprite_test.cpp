#include "framework/effects/auto_stretch_sprite.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input_system.h"
#include "framework/effects/auto_rotate.h"
#include "framework/effects/sky_material.h"
#include "framework/effects/skybox_rotater.h"

namespace LumoraEngine {
namespace {

TEST(AutoStretchSprite, FillsThePortraitViewOfTheExample) {
  // The view is 2 * 5 = 10 units high and 10 * 1080 / 1920 = 5.625 wide, so the scale is 5.625 /
  // 2.5 = 2.25 by 10 / 5 = 2.
  const qe::Vec3 s = AutoStretchSprite::StretchScale({2.5f, 5}, 5, {1080, 1920});
  EXPECT_FLOAT_EQ(s.x, 2.25f);
  EXPECT_FLOAT_EQ(s.y, 2.0f);
  EXPECT_FLOAT_EQ(s.z, 1.0f);
  // A sprite of no extent keeps scale 1 instead of dividing by zero.
  EXPECT_FLOAT_EQ(AutoStretchSprite::StretchScale({0, 5}, 5, {1080, 1920}).x, 1.0f);
}

TEST(AutoStretchSprite, ComponentResizesOnStartAndEachPhysicsStep) {
  qe::Engine engine;
  engine.AddSystem<qe::InputSystem>().SetScreenSize({1080, 1920});
  auto& cam = engine.CreateGameObject("Main Camera").AddComponent<qe::Camera>();
  cam.orthographicSize = 5;
  auto& obj = engine.CreateGameObject("Back");
  obj.AddComponent<qe::SpriteRenderer>().size = {2.5f, 5};
  // A scale far from the result, so that the check on z also shows it being set to 1.
  obj.transform().SetLocalScale({7, 7, 7});
  auto& stretch = obj.AddComponent<AutoStretchSprite>();
  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2.25f);
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 2.0f);
  EXPECT_FLOAT_EQ(obj.transform().localScale().z, 1.0f);
  cam.orthographicSize = 10;
  stretch.ExecuteOnUpdate = false;
  // 0.1 s is long enough to contain physics steps, where the resizing happens. With size 10 the
  // view is 20 units high, so y becomes 20 / 5 = 4 once the switch is on again.
  engine.Frame(0.1);
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 2.0f);  // switched off: left as it was
  stretch.ExecuteOnUpdate = true;
  engine.Frame(0.1);
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 4.0f);
}

TEST(AutoStretchSprite, AMainCameraWhoseObjectIsGoneIsReplacedByTheNext) {
  // The camera the sprite stretched to is deleted; the next step finds the new main
  // camera (under the sanitizer build a stale pointer read is a heap-use-after-free).
  qe::Engine engine;
  engine.AddSystem<qe::InputSystem>().SetScreenSize({1080, 1920});
  auto& first = engine.CreateGameObject("Main Camera");
  first.AddComponent<qe::Camera>().orthographicSize = 5;
  auto& obj = engine.CreateGameObject("Back");
  obj.AddComponent<qe::SpriteRenderer>().size = {2.5f, 5};
  obj.AddComponent<AutoStretchSprite>();
  engine.Frame(0.02);
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 2.0f);
  engine.Destroy(first);
  engine.Frame(0.02);  // deleted at the end of this frame
  engine.Frame(0.02);  // no camera: the sprite keeps its scale
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 2.0f);
  engine.CreateGameObject("Second Camera").AddComponent<qe::Camera>().orthographicSize = 10;
  engine.Frame(0.02);
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 4.0f);
}

TEST(AutoRotateAndSky, TurnWithGameTimeWhileSwitchedOn) {
  qe::Engine engine;
  auto& obj = engine.CreateGameObject("Spinner");
  auto& spin = obj.AddComponent<AutoRotate>();
  spin.rotation = {0, 0, 30};
  spin.speed = 2;
  auto& sky = obj.AddComponent<SkyboxRotater>();
  sky.RotationPerSecond = 10;
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_NEAR(obj.transform().localEulerZ(), 30.0f, 0.01f);          // 30 * 2 * 0.5 s
  EXPECT_FLOAT_EQ(SkyMaterial::Current().GetFloat("_Rotation"), 0);  // sky rotation starts off
  sky.ToggleSkyboxRotation();
  spin.rotate = false;
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  EXPECT_NEAR(obj.transform().localEulerZ(), 30.0f, 0.01f);
  // The angle follows the total game time, not the time since the switch: the sky was on for 0.5
  // s, which would give 5.
  EXPECT_NEAR(SkyMaterial::Current().GetFloat("_Rotation"), 10.0f, 0.01f);  // 1 s of game time × 10
}

}  // namespace
}  // namespace LumoraEngine
