#pragma once
// The orthographic camera that looks at the world. The first enabled camera is "main".
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera_projection.h"

namespace qe {

class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;  ///< half the view height in world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  /// The main camera, or null when none is enabled.
  static Camera* main();
  CameraProjection Projection(PxSize screen) const;
  /// Screen pixels (bottom-left origin) to world units.
  Vec3 ScreenToWorldPoint(Vec2 px, PxSize screen) const;
  Vec2 WorldToScreenPoint(Vec3 world, PxSize screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qe
