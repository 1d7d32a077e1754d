#pragma once
// Pixel-level helpers of the software backend: blending and scan-line spans.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/render_types.h"

namespace qe::raster {

/// Clamps into [0, 1]; NaN becomes 0.
inline float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

/// Float to int for pixel indices, safe for huge values (callers reject NaN earlier).
inline int ToPixelIndex(float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); }

/// Source-over blend of a premultiplied source (r, g, b in [0, 255] already multiplied
/// by `a`, `a` in [0, 1]) onto a straight-alpha RGBA8 pixel.
inline void BlendPremul(std::uint8_t* d, float r, float g, float b, float a) {
  if (a <= 0.0f) return;
  const float inv = 1.0f - a;
  if (d[3] == 255) {
    // The usual case, an opaque target: no division needed.
    d[0] = static_cast<std::uint8_t>(std::min(255.0f, r + d[0] * inv + 0.5f));
    d[1] = static_cast<std::uint8_t>(std::min(255.0f, g + d[1] * inv + 0.5f));
    d[2] = static_cast<std::uint8_t>(std::min(255.0f, b + d[2] * inv + 0.5f));
    return;
  }
  const float da = d[3] * (1.0f / 255.0f);
  const float outA = a + da * inv;
  if (outA <= 0.0f) return;
  const float keep = da * inv;
  const float norm = 1.0f / outA;
  d[0] = static_cast<std::uint8_t>(std::min(255.0f, (r + d[0] * keep) * norm + 0.5f));
  d[1] = static_cast<std::uint8_t>(std::min(255.0f, (g + d[1] * keep) * norm + 0.5f));
  d[2] = static_cast<std::uint8_t>(std::min(255.0f, (b + d[2] * keep) * norm + 0.5f));
  d[3] = static_cast<std::uint8_t>(std::min(255.0f, outA * 255.0f + 0.5f));
}

/// Blends one premultiplied colour over `count` consecutive pixels.
inline void BlendSpan(std::uint8_t* d, int count, float r, float g, float b, float a) {
  if (a >= 1.0f) {
    // Opaque: the source replaces the target.
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(r + 0.5f), static_cast<std::uint8_t>(g + 0.5f),
                                static_cast<std::uint8_t>(b + 0.5f), 255};
    for (int i = 0; i < count; ++i, d += 4) std::memcpy(d, px, 4);
    return;
  }
  std::uint8_t alphaAnd = 255;
  for (int i = 0; i < count; ++i) alphaAnd &= d[i * 4 + 3];
  if (alphaAnd != 255) {
    for (int i = 0; i < count; ++i, d += 4) BlendPremul(d, r, g, b, a);
    return;
  }
  // Opaque target, the usual case: 16.16 fixed point, a loop the compiler can vectorise.
  const auto sr = static_cast<std::uint32_t>(r * 65536.0f + 0.5f);
  const auto sg = static_cast<std::uint32_t>(g * 65536.0f + 0.5f);
  const auto sb = static_cast<std::uint32_t>(b * 65536.0f + 0.5f);
  const auto keep = static_cast<std::uint32_t>((1.0f - a) * 65536.0f + 0.5f);
  int i = 0;
#if defined(__SSE2__)
  if (keep < 65536) {
    // The same integer arithmetic, four pixels at a time: the products of 8-bit channels
    // and the 16-bit keep factor are put together from their low and high halves.
    const __m128i zero = _mm_setzero_si128(), keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i source = _mm_setr_epi32(static_cast<int>(sr + 32768), static_cast<int>(sg + 32768),
                                          static_cast<int>(sb + 32768), 0);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    auto two = [&](__m128i px16) {
      const __m128i lo = _mm_mullo_epi16(px16, keep16), hi = _mm_mulhi_epu16(px16, keep16);
      const __m128i first = _mm_srli_epi32(_mm_add_epi32(_mm_unpacklo_epi16(lo, hi), source), 16);
      const __m128i second = _mm_srli_epi32(_mm_add_epi32(_mm_unpackhi_epi16(lo, hi), source), 16);
      return _mm_packs_epi32(first, second);
    };
    for (; i + 4 <= count; i += 4) {
      std::uint8_t* p = d + i * 4;
      const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i out = _mm_packus_epi16(two(_mm_unpacklo_epi8(px, zero)), two(_mm_unpackhi_epi8(px, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(out, opaque));
    }
  }
#endif
  for (; i < count; ++i) {
    std::uint8_t* p = d + i * 4;
    p[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sr + p[0] * keep + 32768) >> 16));
    p[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sg + p[1] * keep + 32768) >> 16));
    p[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sb + p[2] * keep + 32768) >> 16));
  }
}

/// Blends one premultiplied colour (`premul` = r, g, b in [0, 255] multiplied by a, then
/// a) over `count` consecutive pixels, each scaled by its own coverage in `cov`: the same
/// bytes as BlendPremul pixel by pixel.
inline void BlendCoverage(std::uint8_t* d, const float* cov, int count, const float premul[4]) {
#if defined(__SSE2__)
  // Over an opaque pixel all four channels go at once; the alpha lane gives 255 again.
  const __m128 colour = _mm_setr_ps(premul[0], premul[1], premul[2], premul[3] * 255.0f);
  const __m128 half = _mm_set1_ps(0.5f), top = _mm_set1_ps(255.0f), zero = _mm_setzero_ps();
  const __m128i zeroi = _mm_setzero_si128();
  for (int i = 0; i < count; ++i, d += 4) {
    const float c = cov[i];
    if (!(c > 0.0f)) continue;
    if (d[3] != 255) {
      BlendPremul(d, premul[0] * c, premul[1] * c, premul[2] * c, premul[3] * c);
      continue;
    }
    std::int32_t word;
    std::memcpy(&word, d, 4);
    const __m128 dst = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zeroi), zeroi));
    const __m128 keep = _mm_set1_ps(1.0f - premul[3] * c);
    __m128 out = _mm_add_ps(_mm_add_ps(_mm_mul_ps(colour, _mm_set1_ps(c)), _mm_mul_ps(dst, keep)), half);
    out = _mm_max_ps(zero, _mm_min_ps(out, top));
    const __m128i i32 = _mm_cvttps_epi32(out);
    const __m128i i16 = _mm_packs_epi32(i32, i32);
    word = _mm_cvtsi128_si32(_mm_packus_epi16(i16, i16));
    std::memcpy(d, &word, 4);
  }
#else
  for (int i = 0; i < count; ++i, d += 4) {
    const float c = cov[i];
    if (c > 0.0f) BlendPremul(d, premul[0] * c, premul[1] * c, premul[2] * c, premul[3] * c);
  }
#endif
}

/// Pixel columns [first, last] of a row where lo <= s0 + ds * ix <= hi, given the row's
/// range [ix0, ix1]; first > last when there are none.
inline void SolveLinearRange(float s0, float ds, float lo, float hi, int ix0, int ix1, int& first, int& last) {
  if (ds == 0.0f) {
    const bool inside = s0 >= lo && s0 <= hi;
    first = inside ? ix0 : ix1 + 1;
    last = ix1;
    return;
  }
  float a = (lo - s0) / ds, b = (hi - s0) / ds;
  if (a > b) std::swap(a, b);
  first = std::max(ix0, ToPixelIndex(std::ceil(a)));
  last = std::min(ix1, ToPixelIndex(std::floor(b)));
}

/// Horizontal extent of a convex polygon within the band y0 <= y <= y1. Returns false
/// when the band misses the polygon.
bool ConvexBandSpan(const PxPoint* poly, int count, float y0, float y1, float& xMin, float& xMax);

/// The circle a closed strip traces, when it traces one: every point on it (to a
/// fiftieth of a pixel), going round it in one direction at least once, with chords
/// that stay within a tenth of a pixel of the arc. Such a strip is drawn as the annulus
/// itself (coverage from the distance to the circle) instead of segment by segment.
struct StripCircle {
  float cx = 0, cy = 0, radius = 0;
};
std::optional<StripCircle> CircleOfStrip(std::span<const PxPoint> points, bool closed);

/// Half-open pixel box, rows counted from the bottom.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

/// Calls fn(iy, ix0, ix1) for every row of `box` that a convex polygon, grown by
/// `margin` pixels, may touch; [ix0, ix1] are the pixel columns to visit.
template <typename Fn>
void ForEachConvexRow(const PxPoint* poly, int count, float margin, const PixelBox& box, Fn&& fn) {
  float minY = poly[0].y, maxY = poly[0].y;
  for (int i = 1; i < count; ++i) {
    minY = std::min(minY, poly[i].y);
    maxY = std::max(maxY, poly[i].y);
  }
  const float lo = minY - margin - 0.5f;
  const float hi = maxY + margin - 0.5f;
  if (!(lo <= hi)) return;  // NaN
  const int iy0 = std::max(box.y0, ToPixelIndex(std::ceil(lo)));
  const int iy1 = std::min(box.y1 - 1, ToPixelIndex(std::floor(hi)));
  for (int iy = iy0; iy <= iy1; ++iy) {
    const float yc = iy + 0.5f;
    float xMin, xMax;
    if (!ConvexBandSpan(poly, count, yc - margin, yc + margin, xMin, xMax)) continue;
    const int ix0 = std::max(box.x0, ToPixelIndex(std::ceil(xMin - margin - 0.5f)));
    const int ix1 = std::min(box.x1 - 1, ToPixelIndex(std::floor(xMax + margin - 0.5f)));
    if (ix0 <= ix1) fn(iy, ix0, ix1);
  }
}

}  // namespace qe::raster
