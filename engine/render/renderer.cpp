/*
 * Turns draw calls into pixel-space shapes and hands them to the backend's Raster hooks. Shapes
 * are mapped through the current transform first, and those with non-finite results are dropped
 * before a backend sees them. The transform and clip stacks hold the values that were current
 * before each push, so a pop restores one without recomputing it. BeginFrame resets both, so a
 * push does not carry over into the next frame.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace qe {

namespace {

bool Finite(PxPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void Renderer::ReportNonFinite(const char* what) {
  // The flag is not reset per frame, so bad input repeated every frame cannot flood the log.
  if (m_reportedNonFinite) return;
  m_reportedNonFinite = true;
  LogWarning("render: skipped a {} with a non-finite coordinate or size (later ones are not reported)", what);
}

void Renderer::BeginFrame(RColor clear) {
  if (!m_transformStack.empty() || !m_clipStack.empty()) {
    LogWarning("render: frame began with {} transform(s) and {} clip(s) still pushed", m_transformStack.size(),
               m_clipStack.size());
  }
  m_transform = Affine2::Identity();
  m_transformStack.clear();
  m_clip.reset();
  m_clipStack.clear();
  // Runs after the reset and before OnBeginFrame, so the backend hears that the clip is gone
  // before it clears.
  OnClipChanged();
  OnBeginFrame(clear);
}

void Renderer::EndFrame() { OnEndFrame(); }

void Renderer::DrawDisc(PxPoint center, float radius, RColor color) {
  const DiscInstance disc{center, radius, color};
  DrawDiscs(std::span<const DiscInstance>(&disc, 1));
}

void Renderer::DrawDiscs(std::span<const DiscInstance> discs) {
  if (discs.empty()) return;
  const bool identity = m_transform.IsIdentity();
  const float scale = m_transform.UniformScale();
  m_discScratch.clear();
  // Under the identity transform the caller's span is passed straight on; the scratch copy starts
  // only if a bad disc turns up.
  bool copied = !identity;
  for (std::size_t i = 0; i < discs.size(); ++i) {
    const DiscInstance& d = discs[i];
    const DiscInstance t{m_transform.Apply(d.center), d.radius * scale, d.color};
    const bool ok = Finite(t.center) && std::isfinite(t.radius);
    if (!ok) {
      ReportNonFinite("disc");
      if (!copied) {
        // Keeps the good discs passed so far. If index 2 of four is bad, 0 and 1 are copied here
        // and 3 is appended by a later turn of the loop.
        m_discScratch.assign(discs.begin(), discs.begin() + static_cast<std::ptrdiff_t>(i));
        copied = true;
      }
      continue;
    }
    if (copied) m_discScratch.push_back(t);
  }
  if (!copied) {
    RasterDiscs(discs);
  } else if (!m_discScratch.empty()) {
    RasterDiscs(m_discScratch);
  }
}

void Renderer::DrawLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) {
  // The negated comparison rejects a NaN width too, which `width <= 0` would let through.
  if (points.size() < 2 || !(width > 0.0f)) return;
  const float scaled = width * m_transform.UniformScale();
  if (!std::isfinite(scaled)) return ReportNonFinite("line strip");
  m_pointScratch.clear();
  for (PxPoint p : points) {
    const PxPoint t = m_transform.Apply(p);
    // One bad point drops the whole strip, since leaving it out would join its neighbours with a
    // line nobody asked for.
    if (!Finite(t)) return ReportNonFinite("line strip");
    m_pointScratch.push_back(t);
  }
  RasterLineStrip(m_pointScratch, scaled, color, closed);
}

PxQuad Renderer::MakeQuad(PxPoint center, float width, float height, float angle) const {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const PxPoint ax{c * width * 0.5f, s * width * 0.5f};     // half extent along the shape's x
  const PxPoint ay{-s * height * 0.5f, c * height * 0.5f};  // half extent along the shape's y
  // With angle 0, width 4 and height 2, ax is (2, 0) and ay is (0, 1), so the corners start at
  // (-2, -1) from the centre and run counter-clockwise, the order PxQuad requires.
  const PxPoint local[4] = {{center.x - ax.x - ay.x, center.y - ax.y - ay.y},
                            {center.x + ax.x - ay.x, center.y + ax.y - ay.y},
                            {center.x + ax.x + ay.x, center.y + ax.y + ay.y},
                            {center.x - ax.x + ay.x, center.y - ax.y + ay.y}};
  PxQuad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = m_transform.Apply(local[i]);
  return q;
}

bool Renderer::QuadFinite(const PxQuad& quad) {
  for (const PxPoint& p : quad.corners) {
    if (!Finite(p)) {
      ReportNonFinite("rectangle or image");
      return false;
    }
  }
  return true;
}

void Renderer::FillRect(const PxRect& rect, RColor color, float angle) {
  if (!(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  const PxQuad q = MakeQuad({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, rect.w, rect.h, angle);
  if (QuadFinite(q)) RasterQuad(q, nullptr, PxRect{0.0f, 0.0f, 1.0f, 1.0f}, color);
}

void Renderer::DrawImage(const Image& image, const SpriteQuad& quad, RColor tint) {
  if (image.Empty() || !(quad.width > 0.0f) || !(quad.height > 0.0f)) return;
  // Keeps a backend from sampling past the end of the buffer: a 2 x 2 picture must hold 16 bytes.
  if (image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    LogError("render: image {} is {}x{} but holds only {} bytes", image.id, image.width, image.height,
             image.rgba.size());
    return;
  }
  const PxQuad q = MakeQuad(quad.center, quad.width, quad.height, quad.angle);
  if (QuadFinite(q)) RasterQuad(q, &image, quad.source, tint);
}

void Renderer::DrawTextRun(const Image& run, PxPoint bottomLeft, RColor color) {
  const auto w = static_cast<float>(run.width);
  const auto h = static_cast<float>(run.height);
  const Affine2& t = m_transform;
  if (t.a == 1.0f && t.b == 0.0f && t.c == 0.0f && t.d == 1.0f) {
    // Unscaled text lands on whole pixels, so glyphs stay sharp instead of being resampled.
    const PxPoint p = t.Apply(bottomLeft);
    // The correction is measured in target pixels but added before the transform, which works only
    // because the linear part is the identity here. A corner at 10.25 with tx 0.5 maps to 10.75,
    // so 0.25 is added and it lands on 11.
    bottomLeft.x += std::round(p.x) - p.x;
    bottomLeft.y += std::round(p.y) - p.y;
  }
  DrawImage(run, SpriteQuad{{bottomLeft.x + w * 0.5f, bottomLeft.y + h * 0.5f}, w, h}, color);
}

void Renderer::PushClip(const PxRect& rect) {
  // An absent clip is saved as well, so popping the outermost one makes drawing unrestricted
  // again.
  m_clipStack.push_back(m_clip);
  PxRect r = rect;
  if (r.w < 0.0f) r.w = 0.0f;
  if (r.h < 0.0f) r.h = 0.0f;
  if (m_clip) {
    const float x0 = std::max(r.x, m_clip->x);
    const float y0 = std::max(r.y, m_clip->y);
    const float x1 = std::min(r.x + r.w, m_clip->x + m_clip->w);
    const float y1 = std::min(r.y + r.h, m_clip->y + m_clip->h);
    // Clips spanning x 0 to 10 and 6 to 20 leave x 6 and width 4. Disjoint ones give size zero,
    // which still means "draw nothing" and not "no clip".
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  m_clip = r;
  OnClipChanged();
}

void Renderer::PopClip() {
  if (m_clipStack.empty()) {
    LogWarning("render: PopClip without a matching PushClip");
    return;
  }
  m_clip = m_clipStack.back();
  m_clipStack.pop_back();
  OnClipChanged();
}

void Renderer::PushTransform(const Affine2& transform) {
  m_transformStack.push_back(m_transform);
  // The new transform goes on the right so that it acts first: under Translation(10, 0), pushing
  // Scale(2, 2) sends x 3 to 16.
  m_transform = m_transform * transform;
}

void Renderer::PopTransform() {
  if (m_transformStack.empty()) {
    LogWarning("render: PopTransform without a matching PushTransform");
    return;
  }
  m_transform = m_transformStack.back();
  m_transformStack.pop_back();
}

}  // namespace qe
