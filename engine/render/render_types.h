#pragma once
// Plain value types of the render layer. Pixel coordinates have their origin at the
// bottom-left corner of the target with y up; pixel (ix, iy) covers [ix, ix+1] x [iy, iy+1].
#include <cstdint>

namespace qe {

/// Straight-alpha colour, each channel in [0, 1].
struct RColor {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr RColor FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr RColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const RColor&, const RColor&) = default;
};

/// A point in target pixels (or, before a transform, in the caller's own units).
struct PxPoint {
  float x = 0.0f;
  float y = 0.0f;
  friend constexpr bool operator==(const PxPoint&, const PxPoint&) = default;
};

struct PxSize {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PxSize&, const PxSize&) = default;
};

/// Axis-aligned rectangle: (x, y) is its bottom-left corner.
struct PxRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  friend constexpr bool operator==(const PxRect&, const PxRect&) = default;
};

/// One filled disc of a batch (particles, dots).
struct DiscInstance {
  PxPoint center;
  float radius = 0.0f;
  RColor color;
};

/// Where a picture goes: centred on `center`, `width` x `height` before rotation,
/// turned counter-clockwise by `angle` radians. `source` picks the part of the picture
/// in normalised coordinates with v up ({0,0,1,1} is all of it).
struct SpriteQuad {
  PxPoint center;
  float width = 0.0f;
  float height = 0.0f;
  float angle = 0.0f;
  PxRect source{0.0f, 0.0f, 1.0f, 1.0f};
};

/// Four corners in target pixels, in the order bottom-left, bottom-right, top-right,
/// top-left of the shape's own frame. The base renderer only produces parallelograms.
struct PxQuad {
  PxPoint corners[4];
};

}  // namespace qe
