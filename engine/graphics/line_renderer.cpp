/*
 * Converts the points to world space in a reused scratch buffer and draws them as one strip; fewer
 * than two draw nothing.
 */
#include "engine/graphics/line_renderer.h"

#include "engine/core/game_object.h"

namespace qe {

void LineRenderer::Draw(Renderer& r) const {
  if (points.size() < 2) return;
  m_scratch.clear();
  const Transform& t = transform();
  for (const Vec3& p : points) {
    const Vec3 w = useWorldSpace ? p : t.TransformPoint(p);
    m_scratch.push_back({w.x, w.y});
  }
  r.DrawLineStrip(m_scratch, startWidth, ToRColor(color), loop);
}

}  // namespace qe
