#pragma once
// Bilinear sampling of premultiplied texels blended onto the target: the one kernel that
// both the general quad loop and the axis-aligned loop of the software backend call, so
// that the two give the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/software_raster.h"
#include "engine/render/software_texture_cache.h"

namespace qe::raster {

/// Where a sample falls along one axis of a picture: the two texels it mixes (clamped to
/// the picture) and the weight of the second.
struct TexelTap {
  int i0 = 0, i1 = 0;
  float w = 0.0f;
};

/// Weights this close to 0 or 1 count as a texel centre.
inline constexpr float kTexelCentreSnap = 1.0f / 4096.0f;

/// The tap for texel coordinate `f` (texel centres on whole numbers) on an axis of `size`
/// texels. Coordinates beyond the picture (or NaN from a bad source rectangle) read its
/// border texels.
inline TexelTap MakeTap(float f, int size) {
  if (!(f >= -1.0f)) f = -1.0f;
  if (f > static_cast<float>(size)) f = static_cast<float>(size);
  float f0 = std::floor(f);
  float w = f - f0;
  // A sample within a rounding error of a texel centre reads that texel alone: an unscaled
  // picture on whole pixels then costs one texel per pixel (the neighbour's share would
  // stay far below one colour level).
  if (w < kTexelCentreSnap) {
    w = 0.0f;
  } else if (w > 1.0f - kTexelCentreSnap) {
    w = 0.0f;
    f0 += 1.0f;
  }
  const int i = static_cast<int>(f0);
  return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1), w};
}

/// What every texel of a quad is multiplied by: the tint's premultiplied colour (texel
/// channels are in [0, 255]) and, for alpha, the tint's alpha scaled to texel units.
struct TexelTint {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f / 255.0f;

  static TexelTint Of(float r, float g, float b, float a) { return {r * a, g * a, b * a, a * (1.0f / 255.0f)}; }
  TexelTint Scaled(float k) const { return {r * k, g * k, b * k, a * k}; }
  /// True when an opaque texel comes out unchanged: such texels can be copied.
  bool KeepsOpaqueTexels() const { return r == 1.0f && g == 1.0f && b == 1.0f && a * 255.0f == 1.0f; }
};

/// Blends one premultiplied texel, multiplied by `m`, onto the target pixel `d`.
[[gnu::always_inline]] inline void BlendTexel(std::uint8_t* d, const std::uint8_t* t, const TexelTint& m) {
  if (t[3] == 0) return;  // premultiplied: nothing to add
  BlendPremul(d, t[0] * m.r, t[1] * m.g, t[2] * m.b, t[3] * m.a);
}

/// Blends the bilinear mix of four texels (taps `x`, `y`), multiplied by `m`, onto `d`.
[[gnu::always_inline]] inline void BlendBilinear(std::uint8_t* d, const PremulTexels& tex, const TexelTap& x,
                                                 const TexelTap& y, const TexelTint& m) {
  const std::uint8_t* row0 = tex.Texel(0, y.i0);
  const std::uint8_t* row1 = tex.Texel(0, y.i1);
  const std::uint8_t* t00 = row0 + x.i0 * 4;
  const std::uint8_t* t10 = row0 + x.i1 * 4;
  const std::uint8_t* t01 = row1 + x.i0 * 4;
  const std::uint8_t* t11 = row1 + x.i1 * 4;
  if ((t00[3] | t10[3] | t01[3] | t11[3]) == 0) return;  // a transparent stretch
  const float wx = x.w, wy = y.w, ux = 1.0f - wx, uy = 1.0f - wy;
  float c[4];
  for (int k = 0; k < 4; ++k) c[k] = (t00[k] * ux + t10[k] * wx) * uy + (t01[k] * ux + t11[k] * wx) * wy;
  BlendPremul(d, c[0] * m.r, c[1] * m.g, c[2] * m.b, c[3] * m.a);
}

}  // namespace qe::raster
