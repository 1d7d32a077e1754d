#pragma once
// Orthographic camera mapping between world units and target pixels, used to draw the
// scene and to turn touches into world positions. Both spaces have y up; the camera's
// position lands on the centre of the screen.
#include "engine/render/affine2.h"
#include "engine/render/render_types.h"

namespace qe {

/// A position in world units.
struct WorldPoint {
  float x = 0.0f;
  float y = 0.0f;
};

class CameraProjection {
 public:
  /// `orthographicSize` is half the view height in world units. Sizes too small to
  /// divide by are raised to a tiny positive value, so the mapping always inverts.
  CameraProjection(WorldPoint position, float orthographicSize, PxSize screen);

  float PixelsPerUnit() const { return m_pixelsPerUnit; }
  /// Half the visible width and height in world units.
  float HalfWidth() const { return m_halfWidth; }
  float HalfHeight() const { return m_halfHeight; }

  PxPoint WorldToPixel(WorldPoint p) const;
  WorldPoint PixelToWorld(PxPoint p) const;
  /// The same mapping as a transform, for Renderer::PushTransform.
  Affine2 WorldToPixelTransform() const;

 private:
  WorldPoint m_position;
  float m_screenW, m_screenH;
  float m_pixelsPerUnit;
  float m_halfWidth, m_halfHeight;
};

}  // namespace qe
