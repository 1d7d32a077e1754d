/*
 * Renders the string to an image at roughly its on-screen pixel size, then draws that image as a
 * world-space quad centred on the object.
 */
#include "engine/graphics/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/text/default_text.h"

namespace qe {

void TextMesh::Draw(Renderer& r) const {
  if (text.empty()) return;
  const Transform& t = transform();
  const Vec3 s = t.lossyScale();
  // Shape at the size the text covers on screen, so it stays sharp at any zoom.
  const float pixelsPerUnit = r.CurrentTransform().UniformScale() * std::max(std::fabs(s.x), std::fabs(s.y));
  // A characterSize of 0.5 at 100 pixels per unit gives 50 pixels; the clamp bounds the image size
  // at extreme zooms.
  const int px = std::clamp(static_cast<int>(std::lround(characterSize * pixelsPerUnit)), 4, 512);
  TextStyle style;
  style.pixelSize = px;
  style.language = language;
  style.align = TextAlign::Center;
  auto img = DefaultTextRenderer().Render(text, style);
  if (!img || img->Empty() || pixelsPerUnit <= 0) return;
  const Vec3 p = t.position();
  // Dividing by the clamped size means the clamp affects sharpness but not the size in the world.
  const float worldPerPixel = characterSize / static_cast<float>(px);
  r.DrawImage(*img, SpriteQuad{{p.x, p.y}, img->width * worldPerPixel, img->height * worldPerPixel, t.eulerZ() * kDeg2Rad},
              ToRColor(color));
}

}  // namespace qe
