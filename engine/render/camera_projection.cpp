/*
 * Derives one pixels-per-unit factor from the view height, then uses it on both axes to map world
 * points to pixels and back.
 */
#include "engine/render/camera_projection.h"

#include <algorithm>
#include <cmath>

namespace qe {

CameraProjection::CameraProjection(WorldPoint position, float orthographicSize, PxSize screen)
    : m_position(position),
      m_screenW(static_cast<float>(std::max(1, screen.width))),
      m_screenH(static_cast<float>(std::max(1, screen.height))) {
  // The sign is dropped and zero becomes 1e-6, so the divisions below have a positive divisor; a
  // NaN or infinite size falls back to 1.
  const float size = std::isfinite(orthographicSize) ? std::max(std::fabs(orthographicSize), 1e-6f) : 1.0f;
  m_halfHeight = size;
  m_pixelsPerUnit = m_screenH / (2.0f * size);
  // A 200 x 100 screen with size 5 gives 10 pixels per unit and a half width of 10.
  m_halfWidth = m_screenW * 0.5f / m_pixelsPerUnit;
}

PxPoint CameraProjection::WorldToPixel(WorldPoint p) const {
  return {(p.x - m_position.x) * m_pixelsPerUnit + m_screenW * 0.5f,
          (p.y - m_position.y) * m_pixelsPerUnit + m_screenH * 0.5f};
}

WorldPoint CameraProjection::PixelToWorld(PxPoint p) const {
  return {(p.x - m_screenW * 0.5f) / m_pixelsPerUnit + m_position.x,
          (p.y - m_screenH * 0.5f) / m_pixelsPerUnit + m_position.y};
}

Affine2 CameraProjection::WorldToPixelTransform() const {
  const float k = m_pixelsPerUnit;
  return {k, 0.0f, 0.0f, k, m_screenW * 0.5f - m_position.x * k, m_screenH * 0.5f - m_position.y * k};
}

}  // namespace qe
