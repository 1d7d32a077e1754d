#pragma once
// Scales its sprite to fill the main camera's view: on start, then every physics step
// while `ExecuteOnUpdate` is on.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {
class Camera;
class SpriteRenderer;
}  // namespace qe

namespace LumoraEngine {

class AutoStretchSprite : public qe::ComponentOf<AutoStretchSprite> {
 public:
  bool ExecuteOnUpdate = true;
  qe::SpriteRenderer* spriteRenderer = nullptr;
  qe::Camera* mainCamera = nullptr;

  void Start() override;
  void FixedUpdate() override;
  void Resize();
  /// The local scale that makes a sprite of world `size` fill an orthographic view of
  /// half-height `orthographicSize` on a screen of `screen` pixels.
  static qe::Vec3 StretchScale(qe::Vec2 size, float orthographicSize, qe::Vec2 screen);
  void OnCloned(const qe::CloneMap& map) override { spriteRenderer = map.Map(spriteRenderer); }
};

}  // namespace LumoraEngine
