#pragma once
// 2D affine transform for the renderer's transform stack.
#include "engine/render/render_types.h"

namespace qe {

/// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty): the columns (a, b) and (c, d) are
/// the images of the x and y axes.
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static Affine2 Identity() { return {}; }
  static Affine2 Translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
  static Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
  /// Counter-clockwise by `radians` (y up).
  static Affine2 Rotation(float radians);

  PxPoint Apply(PxPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Applies the linear part only (directions, extents).
  PxPoint ApplyVector(PxPoint v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  /// The factor lengths grow by when the transform scales evenly; discs and line widths use it.
  float UniformScale() const;
  bool IsIdentity() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f; }
  /// The inverse; a singular transform yields the identity.
  Affine2 Inverse() const;

  /// (l * r) applies r first, then l.
  friend Affine2 operator*(const Affine2& l, const Affine2& r);
};

}  // namespace qe
