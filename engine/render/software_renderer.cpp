#include "engine/render/software_renderer.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/software_sampling.h"

namespace qe {

using raster::BlendPremul;
using raster::Clamp01;

SoftwareRenderer::SoftwareRenderer(int width, int height) { Resize(width, height); }

void SoftwareRenderer::Resize(int width, int height) {
  const std::uint64_t id = m_target.id;
  const std::uint32_t version = m_target.version;
  m_target = Image(std::max(0, width), std::max(0, height));
  m_target.id = id;
  m_target.version = version + 1;
  m_coverage.clear();
  OnClipChanged();
}

Image SoftwareRenderer::ReadPixels() {
  Image copy = m_target;
  copy.id = Image::NextId();
  copy.version = 0;
  return copy;
}

void SoftwareRenderer::OnBeginFrame(RColor clear) {
  if (m_target.Empty()) return;
  const std::uint8_t px[4] = {
      static_cast<std::uint8_t>(Clamp01(clear.r) * 255.0f + 0.5f), static_cast<std::uint8_t>(Clamp01(clear.g) * 255.0f + 0.5f),
      static_cast<std::uint8_t>(Clamp01(clear.b) * 255.0f + 0.5f), static_cast<std::uint8_t>(Clamp01(clear.a) * 255.0f + 0.5f)};
  std::uint8_t* data = m_target.rgba.data();
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  // The processor's string fill: about a third faster on a full frame than copying rows
  // (BM_Clear1080x1920).
  std::uint32_t value;
  std::memcpy(&value, px, 4);
  std::size_t count = m_target.rgba.size() / 4;
  void* dst = data;
  asm volatile("rep stosl" : "+D"(dst), "+c"(count) : "a"(value) : "memory");
#else
  // Fill the first row, then copy it down: much faster than pixel by pixel.
  const std::size_t rowBytes = static_cast<std::size_t>(m_target.width) * 4;
  for (int x = 0; x < m_target.width; ++x) std::memcpy(data + x * 4, px, 4);
  for (int y = 1; y < m_target.height; ++y) std::memcpy(data + y * rowBytes, data, rowBytes);
#endif
}

void SoftwareRenderer::OnEndFrame() {
  ++m_target.version;
  m_textures.EndFrame();
}

void SoftwareRenderer::OnClipChanged() {
  m_clip = {0, 0, m_target.width, m_target.height};
  if (const auto& clip = CurrentClip()) {
    // Clip edges snap to the nearest pixel boundary.
    auto snap = [](float v, int hi) { return static_cast<int>(std::clamp(std::lround(v), 0L, static_cast<long>(hi))); };
    m_clip.x0 = snap(clip->x, m_target.width);
    m_clip.x1 = snap(clip->x + clip->w, m_target.width);
    m_clip.y0 = snap(clip->y, m_target.height);
    m_clip.y1 = snap(clip->y + clip->h, m_target.height);
  }
}

// [SECTION] Coverage by the distance to a circle (discs and rings)

namespace {

/// Coverage of columns x0, x0 + 1, ... (`count` of them) of a row `dy` above a ring's
/// centre: 1 inside the band, falling to 0 over the pixel beyond `reach - 1`. A disc is
/// the ring of radius 0 that reaches its radius + 0.5.
void RingCoverage(float* out, int x0, int count, float cx, float dy, float radius, float reach) {
  const float dy2 = dy * dy;
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time: one square root instruction for all four.
  const __m128 vdy2 = _mm_set1_ps(dy2), vr = _mm_set1_ps(radius), vreach = _mm_set1_ps(reach);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f), vcx = _mm_set1_ps(cx);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  // Runs are short (a ring's edge is a pixel or two wide): the last group of four is
  // computed whole rather than pixel by pixel; `out` has room for it.
  for (; i < count; i += 4) {
    const int ix = x0 + i;
    const __m128 dx =
        _mm_sub_ps(_mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(ix, ix + 1, ix + 2, ix + 3)), half), vcx);
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), vdy2));
    const __m128 off = _mm_and_ps(_mm_sub_ps(d, vr), magnitude);
    _mm_storeu_ps(out + i, _mm_min_ps(one, _mm_max_ps(zero, _mm_sub_ps(vreach, off))));
  }
#else
  for (; i < count; ++i) {
    const float dx = static_cast<float>(x0 + i) + 0.5f - cx;
    out[i] = Clamp01(reach - std::fabs(std::sqrt(dx * dx + dy2) - radius));
  }
#endif
}

}  // namespace

// [SECTION] Discs

void SoftwareRenderer::RasterDiscs(std::span<const DiscInstance> discs) {
  if (m_clip.Empty()) return;
  for (const DiscInstance& d : discs) RasterDisc(d);
}

void SoftwareRenderer::RasterDisc(const DiscInstance& disc) {
  float radius = disc.radius;
  RColor color = disc.color;
  if (!(radius > 0.0f) || !(color.a > 0.0f)) return;
  if (radius < 0.5f) {
    // Below a pixel the shape no longer shows: keep its area as fainter coverage instead.
    color.a *= 4.0f * radius * radius;
    radius = 0.5f;
  }
  const float cx = disc.center.x;
  const float cy = disc.center.y;
  const float outer = radius + 0.5f;  // coverage reaches zero here
  const float inner = radius - 0.5f;  // and is full inside this
  const float pa = Clamp01(color.a);
  const float pr = Clamp01(color.r) * 255.0f * pa, pg = Clamp01(color.g) * 255.0f * pa, pb = Clamp01(color.b) * 255.0f * pa;
  const float premul[4] = {pr, pg, pb, pa};
  const raster::StripCircle centre{cx, cy, 0.0f};  // coverage outer - d: a ring of radius 0

  const int iy0 = std::max(m_clip.y0, raster::ToPixelIndex(std::floor(cy - outer - 0.5f)));
  const int iy1 = std::min(m_clip.y1 - 1, raster::ToPixelIndex(std::ceil(cy + outer - 0.5f)));
  for (int iy = iy0; iy <= iy1; ++iy) {
    const float dy = iy + 0.5f - cy;
    const float dy2 = dy * dy;
    if (dy2 >= outer * outer) continue;
    const float half = std::sqrt(outer * outer - dy2);
    const int ix0 = std::max(m_clip.x0, raster::ToPixelIndex(std::floor(cx - half - 0.5f)));
    const int ix1 = std::min(m_clip.x1 - 1, raster::ToPixelIndex(std::ceil(cx + half - 0.5f)));
    // Columns whose centre lies inside the inner circle are fully covered: one span.
    int full0 = ix1 + 1, full1 = ix1;
    if (inner > 0.0f && dy2 < inner * inner) {
      const float innerHalf = std::sqrt(inner * inner - dy2);
      full0 = std::max(ix0, raster::ToPixelIndex(std::ceil(cx - innerHalf - 0.5f)));
      full1 = std::min(ix1, raster::ToPixelIndex(std::floor(cx + innerHalf - 0.5f)));
    }
    std::uint8_t* row = PixelAt(0, iy);
    if (full0 > full1) {
      BlendRingEdge(row, ix0, ix1, centre, dy, outer, premul);
      continue;
    }
    BlendRingEdge(row, ix0, full0 - 1, centre, dy, outer, premul);
    raster::BlendSpan(row + full0 * 4, full1 - full0 + 1, pr, pg, pb, pa);
    BlendRingEdge(row, full1 + 1, ix1, centre, dy, outer, premul);
  }
}

// [SECTION] Line strips

void SoftwareRenderer::CollectSegmentSpans(const Segment& s, float halfWidth, int segment) {
  const float e = halfWidth + 0.5f;  // beyond this distance coverage is zero
  const PxPoint d{s.dir.x * e, s.dir.y * e};
  const PxPoint n{s.normal.x * e, s.normal.y * e};
  const PxPoint b{s.a.x + s.dir.x * s.length, s.a.y + s.dir.y * s.length};
  const PxPoint hull[4] = {{s.a.x - d.x + n.x, s.a.y - d.y + n.y},
                           {s.a.x - d.x - n.x, s.a.y - d.y - n.y},
                           {b.x + d.x - n.x, b.y + d.y - n.y},
                           {b.x + d.x + n.x, b.y + d.y + n.y}};
  raster::ForEachConvexRow(hull, 4, 0.0f, m_clip, [&](int iy, int ix0, int ix1) { m_spans.push_back({iy, ix0, ix1, segment}); });
}

void SoftwareRenderer::RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) {
  if (m_clip.Empty() || !(color.a > 0.0f)) return;
  if (width < 1.0f) {
    // Hairlines keep one pixel of width and fade instead of breaking up.
    color.a *= width;
    width = 1.0f;
  }
  const float halfWidth = width * 0.5f;
  if (m_analyticRings) {
    if (const auto circle = raster::CircleOfStrip(points, closed)) return RasterRing(*circle, halfWidth, color);
  }
  const std::size_t n = points.size();
  const std::size_t segCount = closed ? n : n - 1;
  m_segments.clear();
  for (std::size_t i = 0; i < segCount; ++i) {
    const PxPoint a = points[i];
    const PxPoint b = points[(i + 1) % n];
    Segment s;
    s.a = a;
    const float dx = b.x - a.x, dy = b.y - a.y;
    s.length = std::sqrt(dx * dx + dy * dy);
    s.dir = s.length > 1e-6f ? PxPoint{dx / s.length, dy / s.length} : PxPoint{1.0f, 0.0f};
    s.normal = {-s.dir.y, s.dir.x};
    s.roundStart = closed || i > 0;
    s.roundEnd = closed || i + 1 < segCount;
    if (s.length <= 1e-6f && !(s.roundStart && s.roundEnd)) continue;  // a cut end of nothing
    m_segments.push_back(s);
  }
  if (m_segments.empty()) return;

  // Every row a segment may touch, then grouped by row (a counting sort), so that each
  // row is finished in one go: its coverage lives in one row-sized buffer that stays in
  // cache, and the target is walked row after row.
  m_spans.clear();
  for (std::size_t k = 0; k < m_segments.size(); ++k) CollectSegmentSpans(m_segments[k], halfWidth, static_cast<int>(k));
  if (m_spans.empty()) return;
  int yMin = m_spans[0].y, yMax = yMin;
  for (const Span& sp : m_spans) {
    yMin = std::min(yMin, sp.y);
    yMax = std::max(yMax, sp.y);
  }
  m_rowStart.assign(static_cast<std::size_t>(yMax - yMin + 2), 0);
  for (const Span& sp : m_spans) ++m_rowStart[static_cast<std::size_t>(sp.y - yMin + 1)];
  for (std::size_t r = 1; r < m_rowStart.size(); ++r) m_rowStart[r] += m_rowStart[r - 1];
  m_byRow.resize(m_spans.size());
  m_rowFill.assign(m_rowStart.begin(), m_rowStart.end() - 1);
  for (std::size_t k = 0; k < m_spans.size(); ++k) m_byRow[static_cast<std::size_t>(m_rowFill[m_spans[k].y - yMin]++)] = static_cast<int>(k);
  if (m_coverage.size() != static_cast<std::size_t>(m_target.width)) m_coverage.assign(static_cast<std::size_t>(m_target.width), 0);

  const float pa = Clamp01(color.a);
  const float pr = Clamp01(color.r) * 255.0f * pa, pg = Clamp01(color.g) * 255.0f * pa, pb = Clamp01(color.b) * 255.0f * pa;
  std::uint8_t* cov = m_coverage.data();
  constexpr int kPrefetchRows = 4;
  for (int y = yMin; y <= yMax; ++y) {
    const int first = m_rowStart[static_cast<std::size_t>(y - yMin)];
    const int last = m_rowStart[static_cast<std::size_t>(y - yMin + 1)];
    if (y + kPrefetchRows <= yMax) {
      // A strip touches a few pixels on each of many rows, far apart in memory: ask for the
      // target pixels of a later row now, so they are in cache when its turn comes.
      const std::size_t r = static_cast<std::size_t>(y + kPrefetchRows - yMin);
      std::uint8_t* ahead = PixelAt(0, y + kPrefetchRows);
      for (int k = m_rowStart[r]; k < m_rowStart[r + 1]; ++k) {
        const Span& sp = m_spans[static_cast<std::size_t>(m_byRow[static_cast<std::size_t>(k)])];
        __builtin_prefetch(ahead + sp.x0 * 4, 1);
        __builtin_prefetch(ahead + sp.x1 * 4, 1);
      }
    }
    if (first == last) continue;
    // Pass 1: the strongest coverage any segment gives each pixel of the row.
    for (int k = first; k < last; ++k) {
      const Span sp = m_spans[static_cast<std::size_t>(m_byRow[static_cast<std::size_t>(k)])];
      const Segment& s = m_segments[static_cast<std::size_t>(sp.segment)];
      const float ry = sp.y + 0.5f - s.a.y;
      for (int ix = sp.x0; ix <= sp.x1; ++ix) {
        const float rx = ix + 0.5f - s.a.x;
        const float u = rx * s.dir.x + ry * s.dir.y;
        const float v = rx * s.normal.x + ry * s.normal.y;
        std::uint8_t& c = cov[ix];
        if (u >= 0.5f && u <= s.length - 0.5f && std::fabs(v) <= halfWidth - 0.5f) {
          c = 255;  // well inside the segment's body
          continue;
        }
        float du = 0.0f;
        if (u < 0.0f && s.roundStart) du = u;
        if (u > s.length && s.roundEnd) du = u - s.length;
        float f = Clamp01(halfWidth + 0.5f - std::sqrt(du * du + v * v));
        if (!s.roundStart) f *= Clamp01(u + 0.5f);
        if (!s.roundEnd) f *= Clamp01(s.length - u + 0.5f);
        const auto q = static_cast<std::uint8_t>(f * 255.0f + 0.5f);
        if (q > c) c = q;
      }
    }
    // Pass 2: the row's spans merged into disjoint runs (neighbouring segments overlap),
    // so each pixel is visited and blended once; the row buffer is left zeroed again.
    m_rowRuns.clear();
    for (int k = first; k < last; ++k) {
      const Span& sp = m_spans[static_cast<std::size_t>(m_byRow[static_cast<std::size_t>(k)])];
      m_rowRuns.emplace_back(sp.x0, sp.x1);
    }
    // Few spans share a row: an insertion sort by start.
    for (std::size_t i = 1; i < m_rowRuns.size(); ++i)
      for (std::size_t j = i; j > 0 && m_rowRuns[j].first < m_rowRuns[j - 1].first; --j) std::swap(m_rowRuns[j], m_rowRuns[j - 1]);
    std::uint8_t* row = PixelAt(0, y);
    auto blendRun = [&](int x0, int x1) {
      for (int ix = x0; ix <= x1; ++ix) {
        const std::uint8_t c = cov[ix];
        if (c == 0) continue;
        const float w = c * (1.0f / 255.0f);
        BlendPremul(row + ix * 4, pr * w, pg * w, pb * w, pa * w);
        cov[ix] = 0;
      }
    };
    int runStart = m_rowRuns[0].first, runEnd = m_rowRuns[0].second;
    for (std::size_t i = 1; i < m_rowRuns.size(); ++i) {
      if (m_rowRuns[i].first <= runEnd + 1) {
        runEnd = std::max(runEnd, m_rowRuns[i].second);
        continue;
      }
      blendRun(runStart, runEnd);
      runStart = m_rowRuns[i].first;
      runEnd = m_rowRuns[i].second;
    }
    blendRun(runStart, runEnd);
  }
}

// [SECTION] Rings: closed strips that trace a circle

void SoftwareRenderer::BlendRingEdge(std::uint8_t* row, int x0, int x1, const raster::StripCircle& circle, float dy,
                                     float reach, const float premul[4]) {
  if (x0 > x1) return;
  const int count = x1 - x0 + 1;
  if (m_ringCoverage.size() < static_cast<std::size_t>(count) + 4) m_ringCoverage.resize(static_cast<std::size_t>(m_target.width) + 4);
  float* cov = m_ringCoverage.data();
  RingCoverage(cov, x0, count, circle.cx, dy, circle.radius, reach);
  raster::BlendCoverage(row + x0 * 4, cov, count, premul);
}

void SoftwareRenderer::RasterRing(const raster::StripCircle& circle, float halfWidth, RColor color) {
  // Coverage is clamp(halfWidth + 0.5 - |d - radius|) at distance d from the centre, as
  // for a segment's body: zero beyond `outer` and within `inner`, full from fullInner to fullOuter.
  const float reach = halfWidth + 0.5f;
  const float outer = circle.radius + reach, inner = circle.radius - reach;
  const float fullOuter = circle.radius + halfWidth - 0.5f, fullInner = circle.radius - halfWidth + 0.5f;
  const bool hasFull = halfWidth >= 0.5f;
  const float pa = Clamp01(color.a);
  const float premul[4] = {Clamp01(color.r) * 255.0f * pa, Clamp01(color.g) * 255.0f * pa,
                           Clamp01(color.b) * 255.0f * pa, pa};
  const float cx = circle.cx, cy = circle.cy;
  // Column bounds are widened or narrowed by this much so that rounding never marks a
  // pixel full or empty that is not; such pixels just get their coverage computed.
  constexpr float kSlack = 1e-3f;
  using raster::ToPixelIndex;
  const int iy0 = std::max(m_clip.y0, ToPixelIndex(std::floor(cy - outer - 0.5f)));
  const int iy1 = std::min(m_clip.y1 - 1, ToPixelIndex(std::ceil(cy + outer - 0.5f)));
  for (int iy = iy0; iy <= iy1; ++iy) {
    const float dy = iy + 0.5f - cy;
    const float dy2 = dy * dy;
    if (dy2 >= outer * outer) continue;
    const float xo = std::sqrt(outer * outer - dy2);
    const int a = std::max(m_clip.x0, ToPixelIndex(std::floor(cx - xo - 0.5f)));
    const int b = std::min(m_clip.x1 - 1, ToPixelIndex(std::ceil(cx + xo - 0.5f)));
    if (a > b) continue;
    // Left to right: the band's left side, the hole, its right side; without a hole (the
    // rows above and below it) one run. Each side's columns get their coverage four at a
    // time; only a long fully covered stretch (a wide ring, or where the band runs level)
    // is blended as one span.
    int hole0 = b + 1, hole1 = b;
    if (inner > 0.0f && dy2 < inner * inner) {
      const float xi = std::sqrt(inner * inner - dy2);
      hole0 = ToPixelIndex(std::ceil(cx - xi - 0.5f + kSlack));
      hole1 = ToPixelIndex(std::floor(cx + xi - 0.5f - kSlack));
    }
    // Fully covered columns: [f0, g0] and [g1, f1], or [f0, f1] when the row misses fullInner.
    int f0 = 0, f1 = -1, g0 = 0, g1 = -1;
    if (hasFull && dy2 < fullOuter * fullOuter) {
      const float xf = std::sqrt(fullOuter * fullOuter - dy2);
      f0 = ToPixelIndex(std::ceil(cx - xf - 0.5f + kSlack));
      f1 = ToPixelIndex(std::floor(cx + xf - 0.5f - kSlack));
      g0 = f1;
      g1 = f1 + 1;
      if (fullInner > 0.0f && dy2 < fullInner * fullInner) {
        const float xg = std::sqrt(fullInner * fullInner - dy2);
        g0 = ToPixelIndex(std::floor(cx - xg - 0.5f - kSlack));
        g1 = ToPixelIndex(std::ceil(cx + xg - 0.5f + kSlack));
      }
    }
    std::uint8_t* row = PixelAt(0, iy);
    auto side = [&](int x0, int x1, int full0, int full1) {
      if (x0 > x1) return;
      full0 = std::max(full0, x0);
      full1 = std::min(full1, x1);
      constexpr int kLongSpan = 16;
      if (full1 - full0 + 1 < kLongSpan) return BlendRingEdge(row, x0, x1, circle, dy, reach, premul);
      BlendRingEdge(row, x0, full0 - 1, circle, dy, reach, premul);
      raster::BlendSpan(row + full0 * 4, full1 - full0 + 1, premul[0], premul[1], premul[2], premul[3]);
      BlendRingEdge(row, full1 + 1, x1, circle, dy, reach, premul);
    };
    if (hole0 <= hole1) {
      side(a, std::min(b, hole0 - 1), f0, g0);
      side(std::max(a, hole1 + 1), b, g1, f1);
    } else if (g0 < g1 - 1) {
      // No hole on this row but a stretch of partial coverage between the two full runs.
      const int mid = (g0 + g1) / 2;
      side(a, std::min(b, mid), f0, g0);
      side(std::max(a, mid + 1), b, g1, f1);
    } else {
      side(a, b, f0, f1);
    }
  }
}

// [SECTION] Quads: rectangles and sprites

namespace {

/// Fraction of the pixel interval [x - 0.5, x + 0.5] inside [0, extent].
float SpanCoverage(float x, float extent) { return Clamp01(std::min(x + 0.5f, extent) - std::max(x - 0.5f, 0.0f)); }

}  // namespace

/// What every pixel of a quad needs: the shape's own coordinates s and t (in [0, 1] over
/// the quad) change linearly along a row, and the distances between opposite edges give
/// the 1 px edge feather.
struct SoftwareRenderer::QuadSetup {
  PxPoint o, e1, e2;  // origin corner, the shape's x edge and its y edge
  float invCross = 0, extentS = 0, extentT = 0, dsdx = 0, dtdx = 0;

  float S0(float ry, float rx0) const { return (rx0 * e2.y - ry * e2.x) * invCross; }
  float T0(float ry, float rx0) const { return (e1.x * ry - e1.y * rx0) * invCross; }
  float Coverage(float s, float t) const { return SpanCoverage(s * extentS, extentS) * SpanCoverage(t * extentT, extentT); }
  /// Columns [full0, full1] of a row, at least half a pixel inside every edge; empty when full0 > full1.
  void FullRange(float s0, float t0, int ix0, int ix1, int& full0, int& full1) const {
    full0 = ix1 + 1;
    full1 = ix1;
    if (extentS >= 1.0f && extentT >= 1.0f) {
      int a0, a1, b0, b1;
      raster::SolveLinearRange(s0, dsdx, 0.5f / extentS, 1.0f - 0.5f / extentS, ix0, ix1, a0, a1);
      raster::SolveLinearRange(t0, dtdx, 0.5f / extentT, 1.0f - 0.5f / extentT, ix0, ix1, b0, b1);
      full0 = std::max(a0, b0);
      full1 = std::min(a1, b1);
    }
  }
  /// Walks the row [ix0, ix1]: the partly covered pixels at its ends one by one through
  /// `edge(ix)`, the fully covered run between them at once through `full(a, b)`.
  template <class Edge, class Full>
  void SplitRow(float s0, float t0, int ix0, int ix1, Edge&& edge, Full&& full) const {
    int full0, full1;
    FullRange(s0, t0, ix0, ix1, full0, full1);
    if (full0 > full1) {
      for (int ix = ix0; ix <= ix1; ++ix) edge(ix);
      return;
    }
    for (int ix = ix0; ix < full0; ++ix) edge(ix);
    full(full0, full1);
    for (int ix = full1 + 1; ix <= ix1; ++ix) edge(ix);
  }
};

/// Texel coordinate of normalised picture coordinate `u` (or `1 - v`, rows run down).
static inline float TexelCoord(float u, int size) { return u * size - 0.5f; }

void SoftwareRenderer::RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) {
  if (m_clip.Empty() || !(color.a > 0.0f)) return;
  QuadSetup q;
  q.o = quad.corners[0];
  q.e1 = {quad.corners[1].x - q.o.x, quad.corners[1].y - q.o.y};
  q.e2 = {quad.corners[3].x - q.o.x, quad.corners[3].y - q.o.y};
  const float cross = q.e1.x * q.e2.y - q.e1.y * q.e2.x;
  if (!(std::fabs(cross) > 1e-8f) || !std::isfinite(cross)) return;
  q.invCross = 1.0f / cross;
  q.extentS = std::fabs(cross) / std::sqrt(q.e2.x * q.e2.x + q.e2.y * q.e2.y);
  q.extentT = std::fabs(cross) / std::sqrt(q.e1.x * q.e1.x + q.e1.y * q.e1.y);
  q.dsdx = q.e2.y * q.invCross;
  q.dtdx = -q.e1.y * q.invCross;
  const float ca = Clamp01(color.a);
  const float cr = Clamp01(color.r), cg = Clamp01(color.g), cb = Clamp01(color.b);
  if (image) {
    const PremulTexels tex = m_textures.Get(*image);
    const raster::TexelTint tint = raster::TexelTint::Of(cr, cg, cb, ca);
    // An upright quad (any scale, any sub-pixel offset) samples the same texel columns in
    // every row: those are worked out once instead of per pixel.
    if (m_fastPaths && q.e1.y == 0.0f && q.e2.x == 0.0f) {
      RasterImageUpright(quad, q, tex, source, tint);
    } else {
      RasterImageGeneral(quad, q, tex, source, tint);
    }
    return;
  }

  const float pa = ca, pr = cr * 255.0f * ca, pg = cg * 255.0f * ca, pb = cb * 255.0f * ca;
  raster::ForEachConvexRow(quad.corners, 4, 0.5f, m_clip, [&](int iy, int ix0, int ix1) {
    const float ry = iy + 0.5f - q.o.y;
    const float rx0 = 0.5f - q.o.x;  // rx at column 0
    const float s0 = q.S0(ry, rx0), t0 = q.T0(ry, rx0);
    std::uint8_t* row = PixelAt(0, iy);
    auto edge = [&](int ix) {
      const float cov = q.Coverage(s0 + q.dsdx * ix, t0 + q.dtdx * ix);
      if (cov > 0.0f) BlendPremul(row + ix * 4, pr * cov, pg * cov, pb * cov, pa * cov);
    };
    q.SplitRow(s0, t0, ix0, ix1, edge, [&](int a, int b) { raster::BlendSpan(row + a * 4, b - a + 1, pr, pg, pb, pa); });
  });
}

void SoftwareRenderer::RasterImageGeneral(const PxQuad& quad, const QuadSetup& q, const PremulTexels& tex,
                                          const PxRect& source, const raster::TexelTint& tint) {
  raster::ForEachConvexRow(quad.corners, 4, 0.5f, m_clip, [&](int iy, int ix0, int ix1) {
    const float ry = iy + 0.5f - q.o.y;
    const float rx0 = 0.5f - q.o.x;
    const float s0 = q.S0(ry, rx0), t0 = q.T0(ry, rx0);
    std::uint8_t* row = PixelAt(0, iy);
    auto shade = [&](int ix, float s, float t, const raster::TexelTint& m) {
      const raster::TexelTap tx = raster::MakeTap(TexelCoord(source.x + Clamp01(s) * source.w, tex.width), tex.width);
      const raster::TexelTap ty =
          raster::MakeTap(TexelCoord(1.0f - (source.y + Clamp01(t) * source.h), tex.height), tex.height);
      raster::BlendBilinear(row + ix * 4, tex, tx, ty, m);
    };
    auto edge = [&](int ix) {
      const float s = s0 + q.dsdx * ix, t = t0 + q.dtdx * ix;
      const float cov = q.Coverage(s, t);
      if (cov > 0.0f) shade(ix, s, t, tint.Scaled(cov));
    };
    q.SplitRow(s0, t0, ix0, ix1, edge, [&](int a, int b) {
      for (int ix = a; ix <= b; ++ix) shade(ix, s0 + q.dsdx * ix, t0 + q.dtdx * ix, tint);
    });
  });
}

void SoftwareRenderer::RasterImageUpright(const PxQuad& quad, const QuadSetup& q, const PremulTexels& tex,
                                          const PxRect& source, const raster::TexelTint& tint) {
  // The columns the quad can reach; s depends on the column alone, since the shape's y
  // edge is vertical.
  float xMin = quad.corners[0].x, xMax = xMin;
  for (const PxPoint& c : quad.corners) {
    xMin = std::min(xMin, c.x);
    xMax = std::max(xMax, c.x);
  }
  const int cx0 = std::max(m_clip.x0, raster::ToPixelIndex(std::floor(xMin - 1.5f)));
  const int cx1 = std::min(m_clip.x1 - 1, raster::ToPixelIndex(std::ceil(xMax + 1.5f)));
  if (cx0 > cx1) return;
  const float rx0 = 0.5f - q.o.x;
  const float s0 = q.S0(0.0f, rx0);  // the same for every row
  m_columns.resize(static_cast<std::size_t>(cx1 - cx0 + 1));
  int between = 0;
  for (int ix = cx0; ix <= cx1; ++ix) {
    ColumnSample& c = m_columns[static_cast<std::size_t>(ix - cx0)];
    c.s = s0 + q.dsdx * ix;
    c.tap = raster::MakeTap(TexelCoord(source.x + Clamp01(c.s) * source.w, tex.width), tex.width);
    between += c.tap.w != 0.0f;
    c.betweenSoFar = between;
  }
  const ColumnSample* col = m_columns.data() - cx0;  // indexed by pixel column
  // No column in [a, b] falls between two texel centres.
  auto onTexelCentres = [&](int a, int b) { return col[b].betweenSoFar - (a > cx0 ? col[a - 1].betweenSoFar : 0) == 0; };
  const bool copyOpaque = tint.KeepsOpaqueTexels();

  raster::ForEachConvexRow(quad.corners, 4, 0.5f, m_clip, [&](int iy, int ix0, int ix1) {
    ix0 = std::max(ix0, cx0);
    ix1 = std::min(ix1, cx1);
    const float ry = iy + 0.5f - q.o.y;
    const float t = q.T0(ry, rx0);  // the same for every column
    const raster::TexelTap ty =
        raster::MakeTap(TexelCoord(1.0f - (source.y + Clamp01(t) * source.h), tex.height), tex.height);
    std::uint8_t* row = PixelAt(0, iy);
    auto edge = [&](int ix) {
      const float cov = q.Coverage(col[ix].s, t);
      if (cov > 0.0f) raster::BlendBilinear(row + ix * 4, tex, col[ix].tap, ty, tint.Scaled(cov));
    };
    q.SplitRow(s0, t, ix0, ix1, edge, [&](int full0, int full1) {
      if (ty.w == 0.0f && onTexelCentres(full0, full1)) {
        // 1:1 on whole pixels: one texel per pixel, opaque ones copied straight.
        const std::uint8_t* texRow = tex.Texel(0, ty.i0);
        for (int ix = full0; ix <= full1; ++ix) {
          const std::uint8_t* t1 = texRow + col[ix].tap.i0 * 4;
          std::uint8_t* d = row + ix * 4;
          if (copyOpaque && t1[3] == 255 && d[3] == 255) {
            std::memcpy(d, t1, 3);
          } else {
            raster::BlendTexel(d, t1, tint);
          }
        }
      } else {
        for (int ix = full0; ix <= full1; ++ix) raster::BlendBilinear(row + ix * 4, tex, col[ix].tap, ty, tint);
      }
    });
  });
}

Image RenderOffscreenFrame(std::unique_ptr<SoftwareRenderer>& offscreen, PxSize size, RColor clear,
                           const std::function<void(Renderer&)>& draw) {
  if (!offscreen) offscreen = std::make_unique<SoftwareRenderer>(size.width, size.height);
  if (offscreen->Size() != size) offscreen->Resize(size.width, size.height);
  offscreen->BeginFrame(clear);
  draw(*offscreen);
  offscreen->EndFrame();
  return offscreen->ReadPixels();
}

}  // namespace qe
