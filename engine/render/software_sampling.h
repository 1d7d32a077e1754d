#pragma once
// Bilinear sampling of premultiplied texels blended onto the target: the one kernel that
// both the general quad loop and the upright-picture loop of the software backend call, so
// that the two give the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // floor(f) by truncation, exact in this range and much cheaper than a call to floorf.
  int i = static_cast<int>(f);
  if (static_cast<float>(i) > f) --i;
  float w = f - static_cast<float>(i);
  // A sample within a rounding error of a texel centre reads that texel alone: an unscaled
  // picture on whole pixels then costs one texel per pixel (the neighbour's share would
  // stay far below one colour level).
  if (w < kTexelCentreSnap) {
    w = 0.0f;
  } else if (w > 1.0f - kTexelCentreSnap) {
    w = 0.0f;
    ++i;
  }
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

#if defined(__SSE2__)
// The same arithmetic as the portable code below, four channels at a time (SSE2 is part of
// every x86-64 processor); results are identical to the last bit.
namespace simd {

inline __m128 Floats(const std::uint8_t* rgba) {
  std::int32_t word;
  std::memcpy(&word, rgba, 4);
  const __m128i zero = _mm_setzero_si128();
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero));
}

/// BlendPremul with the source (r, g, b, a) in one register.
inline void Blend(std::uint8_t* d, __m128 src) {
  const float a = _mm_cvtss_f32(_mm_shuffle_ps(src, src, _MM_SHUFFLE(3, 3, 3, 3)));
  if (a <= 0.0f) return;
  if (d[3] != 255) {
    alignas(16) float s[4];
    _mm_store_ps(s, src);
    BlendPremul(d, s[0], s[1], s[2], s[3]);
    return;
  }
  __m128 out = _mm_add_ps(_mm_add_ps(src, _mm_mul_ps(Floats(d), _mm_set1_ps(1.0f - a))), _mm_set1_ps(0.5f));
  out = _mm_min_ps(out, _mm_set1_ps(255.0f));
  __m128i bytes = _mm_cvttps_epi32(out);
  bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), bytes);
  // The target stays opaque: its alpha byte (the highest in memory order) is kept at 255.
  const std::uint32_t px = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) | 0xFF000000u;
  std::memcpy(d, &px, 4);
}

inline __m128 Tint(const TexelTint& m) { return _mm_setr_ps(m.r, m.g, m.b, m.a); }

}  // namespace simd
#endif

/// The portable forms, used where SSE2 is missing (ARM phones) and as the reference the
/// vector forms are tested against.
namespace portable {

inline void BlendTexel(std::uint8_t* d, const std::uint8_t* t, const TexelTint& m) {
  if (t[3] == 0) return;
  BlendPremul(d, t[0] * m.r, t[1] * m.g, t[2] * m.b, t[3] * m.a);
}

inline void BlendBilinear(std::uint8_t* d, const std::uint8_t* t00, const std::uint8_t* t10, const std::uint8_t* t01,
                          const std::uint8_t* t11, float wx, float wy, const TexelTint& m) {
  const float ux = 1.0f - wx, uy = 1.0f - wy;
  float c[4];
  for (int k = 0; k < 4; ++k) c[k] = (t00[k] * ux + t10[k] * wx) * uy + (t01[k] * ux + t11[k] * wx) * wy;
  BlendPremul(d, c[0] * m.r, c[1] * m.g, c[2] * m.b, c[3] * m.a);
}

}  // namespace portable

/// Blends one premultiplied texel, multiplied by `m`, onto the target pixel `d`.
[[gnu::always_inline]] inline void BlendTexel(std::uint8_t* d, const std::uint8_t* t, const TexelTint& m) {
#if defined(__SSE2__)
  if (t[3] == 0) return;  // premultiplied: nothing to add
  simd::Blend(d, _mm_mul_ps(simd::Floats(t), simd::Tint(m)));
#else
  portable::BlendTexel(d, t, m);
#endif
}

/// Blends the bilinear mix of four texels, `t10` and `t11` weighing `wx`, `t01` and `t11`
/// weighing `wy`, multiplied by `m`, onto `d`.
[[gnu::always_inline]] inline void BlendBilinear(std::uint8_t* d, const std::uint8_t* t00, const std::uint8_t* t10,
                                                 const std::uint8_t* t01, const std::uint8_t* t11, float wx, float wy,
                                                 const TexelTint& m) {
  if ((t00[3] | t10[3] | t01[3] | t11[3]) == 0) return;  // a transparent stretch
#if defined(__SSE2__)
  const __m128 vux = _mm_set1_ps(1.0f - wx), vwx = _mm_set1_ps(wx);
  const __m128 top = _mm_add_ps(_mm_mul_ps(simd::Floats(t00), vux), _mm_mul_ps(simd::Floats(t10), vwx));
  const __m128 bottom = _mm_add_ps(_mm_mul_ps(simd::Floats(t01), vux), _mm_mul_ps(simd::Floats(t11), vwx));
  const __m128 c = _mm_add_ps(_mm_mul_ps(top, _mm_set1_ps(1.0f - wy)), _mm_mul_ps(bottom, _mm_set1_ps(wy)));
  simd::Blend(d, _mm_mul_ps(c, simd::Tint(m)));
#else
  portable::BlendBilinear(d, t00, t10, t01, t11, wx, wy, m);
#endif
}

/// The same for the texels that taps `x` and `y` pick out of `tex`.
[[gnu::always_inline]] inline void BlendBilinear(std::uint8_t* d, const PremulTexels& tex, const TexelTap& x,
                                                 const TexelTap& y, const TexelTint& m) {
  const std::uint8_t* row0 = tex.Texel(0, y.i0);
  const std::uint8_t* row1 = tex.Texel(0, y.i1);
  BlendBilinear(d, row0 + x.i0 * 4, row0 + x.i1 * 4, row1 + x.i0 * 4, row1 + x.i1 * 4, x.w, y.w, m);
}

}  // namespace qe::raster
