#pragma once
// Scales its sprite to fill the main camera's view: on start, then every physics step
// while `ExecuteOnUpdate` is on.
#include "engine/core/component.h"
#include "engine/core/component_ref.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/core/math.h"

namespace LumoraEngine {

class AutoStretchSprite : public qe::ComponentOf<AutoStretchSprite> {
 public:
  bool ExecuteOnUpdate = true;
  /// Held so that a camera (or sprite) whose object is gone is seen: the main camera is
  /// then looked up again.
  qe::ComponentRef<qe::SpriteRenderer> spriteRenderer;
  qe::ComponentRef<qe::Camera> mainCamera;

  void Start() override;
  void FixedUpdate() override;
  void Resize();
  /// The local scale that makes a sprite of world `size` fill an orthographic view of
  /// half-height `orthographicSize` on a screen of `screen` pixels.
  static qe::Vec3 StretchScale(qe::Vec2 size, float orthographicSize, qe::Vec2 screen);
  void OnCloned(const qe::CloneMap& map) override { spriteRenderer = map.Map(spriteRenderer.get()); }
};

}  // namespace LumoraEngine
