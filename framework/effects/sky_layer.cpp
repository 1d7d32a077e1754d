#include "framework/effects/sky_layer.h"

#include <cmath>

#include "framework/effects/sky_material.h"

namespace LumoraEngine {

void DrawSkyLayer(qe::Renderer& r) {
  const SkyMaterial& sky = SkyMaterial::Current();
  if (!sky.texture || sky.texture->Empty()) return;
  const qe::PxSize size = r.Size();
  // A square as wide as the screen's diagonal covers the screen at every angle.
  const float side = std::hypot(static_cast<float>(size.width), static_cast<float>(size.height));
  qe::SpriteQuad quad;
  quad.center = {size.width / 2.0f, size.height / 2.0f};
  quad.width = side;
  quad.height = side;
  quad.angle = sky.GetFloat("_Rotation") * 3.14159265f / 180.0f;
  r.DrawImage(*sky.texture, quad);
}

}  // namespace LumoraEngine
