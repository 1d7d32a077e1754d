/*
 * Rotation, inverse and composition of the matrices that carry points from a caller's units to
 * pixels.
 */
#include "engine/render/affine2.h"

#include <cmath>

namespace qe {

Affine2 Affine2::Rotation(float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c, s, -s, c, 0.0f, 0.0f};
}

// The determinant is the area factor, so its root is a length factor: Scale(2, 8) gives 4, and a
// mirror still counts as positive.
float Affine2::UniformScale() const { return std::sqrt(std::fabs(Determinant())); }

Affine2 Affine2::Inverse() const {
  const float det = Determinant();
  if (det == 0.0f || !std::isfinite(det)) return Identity();
  const float inv = 1.0f / det;
  Affine2 r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The translation is undone in the inverse's own axes: Scale(2, 2) with tx 6 gives r.a 0.5 and
  // r.tx -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 operator*(const Affine2& l, const Affine2& r) {
  Affine2 o;
  o.a = l.a * r.a + l.c * r.b;
  o.b = l.b * r.a + l.d * r.b;
  o.c = l.a * r.c + l.c * r.d;
  o.d = l.b * r.c + l.d * r.d;
  o.tx = l.a * r.tx + l.c * r.ty + l.tx;
  o.ty = l.b * r.tx + l.d * r.ty + l.ty;
  return o;
}

}  // namespace qe
