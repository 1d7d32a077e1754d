/*
 * Fits a sprite to the camera's view by dividing the view's width and height by the sprite's
 * unscaled size, each axis separately, so proportions may change. Resize looks for a missing
 * camera again, but not for a sprite that Start did not find.
 */
#include "framework/effects/auto_stretch_sprite.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input_system.h"

namespace LumoraEngine {

void AutoStretchSprite::Start() {
  mainCamera = qe::Camera::main();
  spriteRenderer = gameObject().GetComponent<qe::SpriteRenderer>();
  Resize();
}

void AutoStretchSprite::FixedUpdate() {
  if (ExecuteOnUpdate) Resize();
}

qe::Vec3 AutoStretchSprite::StretchScale(qe::Vec2 size, float orthographicSize, qe::Vec2 screen) {
  const float h = 2.0f * orthographicSize;
  // Half-height 5 on 1080x1920 gives h = 10 and w = 5.625; a sprite 2 wide gets x scale 2.8125.
  const float w = h / screen.y * screen.x;
  // A sprite of no extent cannot be stretched: it keeps scale 1 on that axis.
  return {size.x > 0 ? w / size.x : 1.0f, size.y > 0 ? h / size.y : 1.0f, 1.0f};
}

void AutoStretchSprite::Resize() {
  qe::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite) return;
  if (!mainCamera) mainCamera = qe::Camera::main();
  qe::Camera* camera = mainCamera.get();
  if (!camera) return;
  // The result replaces the local scale, so the size must be measured at scale 1.
  transform().SetLocalScale({1, 1, 1});
  const auto* input = gameObject().engine().GetSystem<qe::InputSystem>();
  const qe::Vec2 screen = input ? input->screenSize() : qe::Vec2{1080, 1920};
  // StretchScale divides by screen.y; leaving here keeps the scale at 1.
  if (screen.x <= 0 || screen.y <= 0) return;
  transform().SetLocalScale(StretchScale(sprite->boundsSize(), camera->orthographicSize, screen));
}

}  // namespace LumoraEngine
