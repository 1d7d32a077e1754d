#include "engine/render/software_renderer.h"

#include <cmath>
#include <cstring>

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
  // Fill the first row, then copy it down: much faster than pixel by pixel.
  const std::size_t rowBytes = static_cast<std::size_t>(m_target.width) * 4;
  std::uint8_t* data = m_target.rgba.data();
  for (int x = 0; x < m_target.width; ++x) std::memcpy(data + x * 4, px, 4);
  for (int y = 1; y < m_target.height; ++y) std::memcpy(data + y * rowBytes, data, rowBytes);
}

void SoftwareRenderer::OnEndFrame() { ++m_target.version; }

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
    auto edge = [&](int ix) {
      const float dx = ix + 0.5f - cx;
      const float cov = Clamp01(outer - std::sqrt(dx * dx + dy2));
      if (cov > 0.0f) BlendPremul(row + ix * 4, pr * cov, pg * cov, pb * cov, pa * cov);
    };
    if (full0 > full1) {
      for (int ix = ix0; ix <= ix1; ++ix) edge(ix);
      continue;
    }
    for (int ix = ix0; ix < full0; ++ix) edge(ix);
    raster::BlendSpan(row + full0 * 4, full1 - full0 + 1, pr, pg, pb, pa);
    for (int ix = full1 + 1; ix <= ix1; ++ix) edge(ix);
  }
}

// [SECTION] Line strips

void SoftwareRenderer::CollectSegmentSpans(const Segment& s, float halfWidth) {
  const float e = halfWidth + 0.5f;  // beyond this distance coverage is zero
  const PxPoint d{s.dir.x * e, s.dir.y * e};
  const PxPoint n{s.normal.x * e, s.normal.y * e};
  const PxPoint b{s.a.x + s.dir.x * s.length, s.a.y + s.dir.y * s.length};
  const PxPoint hull[4] = {{s.a.x - d.x + n.x, s.a.y - d.y + n.y},
                           {s.a.x - d.x - n.x, s.a.y - d.y - n.y},
                           {b.x + d.x - n.x, b.y + d.y - n.y},
                           {b.x + d.x + n.x, b.y + d.y + n.y}};
  raster::ForEachConvexRow(hull, 4, 0.0f, m_clip, [&](int iy, int ix0, int ix1) { m_spans.push_back({iy, ix0, ix1}); });
}

void SoftwareRenderer::RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) {
  if (m_clip.Empty() || !(color.a > 0.0f)) return;
  if (width < 1.0f) {
    // Hairlines keep one pixel of width and fade instead of breaking up.
    color.a *= width;
    width = 1.0f;
  }
  const float halfWidth = width * 0.5f;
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
  const std::size_t pixels = static_cast<std::size_t>(m_target.width) * m_target.height;
  if (m_coverage.size() != pixels) m_coverage.assign(pixels, 0);

  // Pass 1: the strongest coverage any segment gives each pixel.
  m_spans.clear();
  const auto stride = static_cast<std::size_t>(m_target.width);
  for (const Segment& s : m_segments) {
    const std::size_t first = m_spans.size();
    CollectSegmentSpans(s, halfWidth);
    for (std::size_t k = first; k < m_spans.size(); ++k) {
      const Span sp = m_spans[k];
      std::uint8_t* cov = m_coverage.data() + sp.y * stride;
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
  }
  // Pass 2: blend once per pixel and leave the coverage buffer zeroed again.
  const float pa = Clamp01(color.a);
  const float pr = Clamp01(color.r) * 255.0f * pa, pg = Clamp01(color.g) * 255.0f * pa, pb = Clamp01(color.b) * 255.0f * pa;
  for (const Span& sp : m_spans) {
    std::uint8_t* cov = m_coverage.data() + sp.y * stride;
    std::uint8_t* row = PixelAt(0, sp.y);
    for (int ix = sp.x0; ix <= sp.x1; ++ix) {
      const std::uint8_t c = cov[ix];
      if (c == 0) continue;
      const float k = c * (1.0f / 255.0f);
      BlendPremul(row + ix * 4, pr * k, pg * k, pb * k, pa * k);
      cov[ix] = 0;
    }
  }
}

// [SECTION] Quads: rectangles and sprites

namespace {

/// Fraction of the pixel interval [x - 0.5, x + 0.5] inside [0, extent].
float SpanCoverage(float x, float extent) { return Clamp01(std::min(x + 0.5f, extent) - std::max(x - 0.5f, 0.0f)); }

struct Texel {
  float r, g, b, a;  // premultiplied, r g b in [0, 255], a in [0, 1]
};

[[gnu::always_inline]] inline Texel FetchPremul(const Image& img, int x, int y) {
  const std::uint8_t* p = img.Pixel(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1));
  const float a = p[3] * (1.0f / 255.0f);
  return {p[0] * a, p[1] * a, p[2] * a, a};
}

/// Bilinear sample at normalised (u, v), v up; interpolates premultiplied texels so that
/// transparent neighbours do not darken edges.
[[gnu::always_inline]] inline Texel SampleBilinear(const Image& img, float u, float v) {
  const float fx = u * img.width - 0.5f;
  const float fy = (1.0f - v) * img.height - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float wx = fx - x0f, wy = fy - y0f;
  const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
  // On a texel centre (an unscaled picture on whole pixels) the neighbours weigh nothing:
  // the same result from one or two texels instead of four.
  if (wx == 0.0f && wy == 0.0f) return FetchPremul(img, x0, y0);
  if (wx == 0.0f || wy == 0.0f) {
    const Texel a = FetchPremul(img, x0, y0);
    const Texel b = wx == 0.0f ? FetchPremul(img, x0, y0 + 1) : FetchPremul(img, x0 + 1, y0);
    const float w = wx == 0.0f ? wy : wx;
    auto mix2 = [w](float p, float q) { return p * (1 - w) + q * w; };
    return {mix2(a.r, b.r), mix2(a.g, b.g), mix2(a.b, b.b), mix2(a.a, b.a)};
  }
  const Texel t00 = FetchPremul(img, x0, y0), t10 = FetchPremul(img, x0 + 1, y0);
  const Texel t01 = FetchPremul(img, x0, y0 + 1), t11 = FetchPremul(img, x0 + 1, y0 + 1);
  auto mix = [&](float a, float b, float c, float d) { return (a * (1 - wx) + b * wx) * (1 - wy) + (c * (1 - wx) + d * wx) * wy; };
  return {mix(t00.r, t10.r, t01.r, t11.r), mix(t00.g, t10.g, t01.g, t11.g), mix(t00.b, t10.b, t01.b, t11.b),
          mix(t00.a, t10.a, t01.a, t11.a)};
}

}  // namespace

void SoftwareRenderer::RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) {
  if (m_clip.Empty() || !(color.a > 0.0f)) return;
  const PxPoint o = quad.corners[0];
  const PxPoint e1{quad.corners[1].x - o.x, quad.corners[1].y - o.y};  // the shape's x edge
  const PxPoint e2{quad.corners[3].x - o.x, quad.corners[3].y - o.y};  // the shape's y edge
  const float cross = e1.x * e2.y - e1.y * e2.x;
  if (!(std::fabs(cross) > 1e-8f) || !std::isfinite(cross)) return;
  const float invCross = 1.0f / cross;
  // Distances between opposite edges, for the 1 px edge feather.
  const float extentS = std::fabs(cross) / std::sqrt(e2.x * e2.x + e2.y * e2.y);
  const float extentT = std::fabs(cross) / std::sqrt(e1.x * e1.x + e1.y * e1.y);
  const float ca = Clamp01(color.a);
  const float cr = Clamp01(color.r), cg = Clamp01(color.g), cb = Clamp01(color.b);

  // s and t (the shape's own coordinates in [0, 1]) change linearly along a row.
  const float dsdx = e2.y * invCross;
  const float dtdx = -e1.y * invCross;
  const float pa = ca, pr = cr * 255.0f * ca, pg = cg * 255.0f * ca, pb = cb * 255.0f * ca;
  raster::ForEachConvexRow(quad.corners, 4, 0.5f, m_clip, [&](int iy, int ix0, int ix1) {
    const float ry = iy + 0.5f - o.y;
    const float rx0 = 0.5f - o.x;  // rx at column 0
    const float s0 = (rx0 * e2.y - ry * e2.x) * invCross;
    const float t0 = (e1.x * ry - e1.y * rx0) * invCross;
    std::uint8_t* row = PixelAt(0, iy);
    auto shade = [&](int ix, float cov) {
      const float s = s0 + dsdx * ix;
      const float t = t0 + dtdx * ix;
      std::uint8_t* px = row + ix * 4;
      if (!image) {
        BlendPremul(px, pr * cov, pg * cov, pb * cov, pa * cov);
        return;
      }
      const Texel tx = SampleBilinear(*image, source.x + Clamp01(s) * source.w, source.y + Clamp01(t) * source.h);
      const float k = ca * cov;
      BlendPremul(px, tx.r * cr * k, tx.g * cg * k, tx.b * cb * k, tx.a * k);
    };
    auto edge = [&](int ix) {
      const float s = s0 + dsdx * ix;
      const float t = t0 + dtdx * ix;
      const float cov = SpanCoverage(s * extentS, extentS) * SpanCoverage(t * extentT, extentT);
      if (cov > 0.0f) shade(ix, cov);
    };
    // Columns at least half a pixel inside every edge are fully covered.
    int full0 = ix1 + 1, full1 = ix1;
    if (extentS >= 1.0f && extentT >= 1.0f) {
      int a0, a1, b0, b1;
      raster::SolveLinearRange(s0, dsdx, 0.5f / extentS, 1.0f - 0.5f / extentS, ix0, ix1, a0, a1);
      raster::SolveLinearRange(t0, dtdx, 0.5f / extentT, 1.0f - 0.5f / extentT, ix0, ix1, b0, b1);
      full0 = std::max(a0, b0);
      full1 = std::min(a1, b1);
    }
    if (full0 > full1) {
      for (int ix = ix0; ix <= ix1; ++ix) edge(ix);
      return;
    }
    for (int ix = ix0; ix < full0; ++ix) edge(ix);
    if (image) {
      for (int ix = full0; ix <= full1; ++ix) shade(ix, 1.0f);
    } else {
      raster::BlendSpan(row + full0 * 4, full1 - full0 + 1, pr, pg, pb, pa);
    }
    for (int ix = full1 + 1; ix <= ix1; ++ix) edge(ix);
  });
}

}  // namespace qe
