#pragma once
// Pictures of UI shapes made on the CPU: rounded rectangles, ellipses and radial fills,
// with anti-aliased edges (coverage from the distance to the edge), optionally cut out of
// a sprite. Every backend then draws them as ordinary tinted images.
#include <cstdint>

#include "engine/render/image.h"

namespace qe {

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

/// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
/// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class ImageShape : std::uint8_t { Rectangle, Circle };

struct ShapeParams {
  int width = 0;               ///< picture size in pixels
  int height = 0;
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 0;      ///< pixels; Rectangle only, clamped to half the shorter side
  bool filled = false;         ///< cut by the fill below
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;        ///< 0..1
  const Image* sprite = nullptr;  ///< sampled over the whole picture; null: white
  bool operator==(const ShapeParams&) const = default;
};

/// Draws `params` into `out` (resized; straight alpha, white where there is no sprite).
/// The caller bumps `out.version`.
void BakeShape(const ShapeParams& params, Image& out);

/// Coverage (0..1) of the fill at a point of a w x h rectangle (origin bottom-left, pixels).
float FillCoverage(const ShapeParams& params, float x, float y);

}  // namespace qe
