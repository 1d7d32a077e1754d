/*
 * Keeps the enabled cameras in one shared list in the order they were enabled, and builds a
 * projection from the transform's current position on each conversion, so a moved camera needs no
 * update call.
 */
#include "engine/graphics/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace qe {

namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

// Disabling the front camera hands the role to the one enabled next after it.
Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

CameraProjection Camera::Projection(PxSize screen) const {
  const Vec3 p = transform().position();
  return CameraProjection({p.x, p.y}, orthographicSize, screen);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 px, PxSize screen) const {
  const WorldPoint w = Projection(screen).PixelToWorld({px.x, px.y});
  return {w.x, w.y, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world, PxSize screen) const {
  const PxPoint p = Projection(screen).WorldToPixel({world.x, world.y});
  return {p.x, p.y};
}

}  // namespace qe
