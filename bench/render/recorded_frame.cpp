/*
 * Turns one frame's raster calls into a list that owns its data, plays such a list back through a
 * renderer, and measures how far two pictures are apart. The recorder's overrides append shapes in
 * call order; Replay keeps that order, so clips fall on the same shapes and overlaps blend in the
 * same sequence. Compare works on finished pictures and knows nothing of the recording.
 */
#include "bench/render/recorded_frame.h"

#include <algorithm>
#include <cstdlib>

namespace qn_bench {

void FrameRecorder::OnBeginFrame(qe::RColor clear) {
  m_frame.clear = clear;
  m_frame.calls.clear();
}

void FrameRecorder::OnClipChanged() {
  RecordedCall c;
  c.kind = RecordedCall::Clip;
  // Stores the resulting clip as a whole rather than the pushes and pops behind it, so Replay
  // needs only one level.
  c.clip = CurrentClip();
  m_frame.calls.push_back(std::move(c));
}

void FrameRecorder::RasterDiscs(std::span<const qe::DiscInstance> discs) {
  RecordedCall c;
  c.kind = RecordedCall::Discs;
  c.discs.assign(discs.begin(), discs.end());
  m_frame.discs += static_cast<int>(discs.size());
  m_frame.calls.push_back(std::move(c));
}

void FrameRecorder::RasterLineStrip(std::span<const qe::PxPoint> points, float width, qe::RColor color, bool closed) {
  RecordedCall c;
  c.kind = RecordedCall::Strip;
  c.points.assign(points.begin(), points.end());
  c.width = width;
  c.color = color;
  c.closed = closed;
  ++m_frame.strips;
  m_frame.stripPoints += static_cast<int>(points.size());
  m_frame.calls.push_back(std::move(c));
}

void FrameRecorder::RasterQuad(const qe::PxQuad& quad, const qe::Image* image, const qe::PxRect& source,
                               qe::RColor color) {
  RecordedCall c;
  c.kind = RecordedCall::Quad;
  c.quad = quad;
  c.source = source;
  c.color = color;
  if (image) {
    auto& copy = m_pictures[image->id];
    // Calls already recorded keep their shared copy when a changed version replaces it here, and a
    // frame can outlive both the recorder and the original images.
    if (!copy || copy->version != image->version) copy = std::make_shared<const qe::Image>(*image);
    c.image = copy;
    ++m_frame.pictures;
  }
  ++m_frame.quads;
  m_frame.calls.push_back(std::move(c));
}

void Replay(const RecordedFrame& frame, qe::Renderer& r) {
  r.BeginFrame(frame.clear);
  bool clipped = false;
  for (const RecordedCall& c : frame.calls) {
    switch (c.kind) {
      case RecordedCall::Clip:
        // At most one clip is pushed at a time: the records A, B, none run as push A, pop, push B,
        // pop.
        if (clipped) r.PopClip();
        clipped = c.clip.has_value();
        if (clipped) r.PushClip(*c.clip);
        break;
      case RecordedCall::Discs: r.DrawDiscs(c.discs); break;
      case RecordedCall::Strip: r.DrawLineStrip(c.points, c.width, c.color, c.closed); break;
      case RecordedCall::Quad: {
        // The unit square mapped onto the recorded corners: the backend gets them back.
        const qe::PxPoint o = c.quad.corners[0];
        // Corners (10, 20), (30, 20), (30, 50), (10, 50) give edges (20, 0) and (0, 30), so the
        // unit point (1, 1) maps to (30, 50). Corner 2 is not read, so the quad must be a
        // parallelogram.
        const qe::Affine2 onto{c.quad.corners[1].x - o.x, c.quad.corners[1].y - o.y,
                               c.quad.corners[3].x - o.x, c.quad.corners[3].y - o.y, o.x, o.y};
        r.PushTransform(onto);
        if (c.image) {
          r.DrawImage(*c.image, qe::SpriteQuad{{0.5f, 0.5f}, 1, 1, 0, c.source}, c.color);
        } else {
          r.FillRect({0, 0, 1, 1}, c.color);
        }
        r.PopTransform();
        break;
      }
    }
  }
  if (clipped) r.PopClip();
  r.EndFrame();
}

PixelDifference Compare(const qe::Image& a, const qe::Image& b) {
  PixelDifference d;
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
    d.maxChannel = 255;
    return d;
  }
  long long sum = 0, over8 = 0, over32 = 0;
  const std::size_t pixels = a.rgba.size() / 4;
  for (std::size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int ch = 0; ch < 4; ++ch) {
      const int diff = std::abs(int(a.rgba[i * 4 + ch]) - int(b.rgba[i * 4 + ch]));
      worst = std::max(worst, diff);
      sum += diff;
    }
    d.maxChannel = std::max(d.maxChannel, worst);
    // A pixel counts once, by its worst channel: differences of 3, 10, 40 and 0 add 53 to the sum
    // and one to both counts.
    over8 += worst > 8;
    over32 += worst > 32;
  }
  d.meanChannel = pixels ? static_cast<double>(sum) / static_cast<double>(pixels * 4) : 0;
  d.over8 = pixels ? static_cast<double>(over8) / static_cast<double>(pixels) : 0;
  d.over32 = pixels ? static_cast<double>(over32) / static_cast<double>(pixels) : 0;
  return d;
}

}  // namespace qn_bench
