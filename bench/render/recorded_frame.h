#pragma once
// One frame's drawing as a backend receives it: every shape already in target pixels
// (after the transforms), the clip changes between them and copies of the pictures. It
// is drawn again by the software renderer and by cairo, so both draw the same calls.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace qn_bench {

struct RecordedCall {
  enum Kind { Discs, Strip, Quad, Clip } kind = Discs;
  std::vector<qe::DiscInstance> discs;      ///< Discs
  std::vector<qe::PxPoint> points;          ///< Strip
  float width = 0;                          ///< Strip
  bool closed = false;                      ///< Strip
  qe::PxQuad quad;                          ///< Quad
  std::shared_ptr<const qe::Image> image;   ///< Quad: null fills with `color`
  qe::PxRect source{0, 0, 1, 1};            ///< Quad
  qe::RColor color;                         ///< Strip, Quad
  std::optional<qe::PxRect> clip;           ///< Clip: the clip from here on (none: the whole target)
};

struct RecordedFrame {
  qe::PxSize size;
  qe::RColor clear;
  std::vector<RecordedCall> calls;
  int strips = 0, stripPoints = 0, discs = 0, quads = 0, pictures = 0;
};

/// Draw calls in, a RecordedFrame out.
class FrameRecorder final : public qe::Renderer {
 public:
  explicit FrameRecorder(qe::PxSize size) { m_frame.size = size; }
  qe::PxSize Size() const override { return m_frame.size; }
  qe::Image ReadPixels() override { return qe::Image(m_frame.size.width, m_frame.size.height); }
  const RecordedFrame& Frame() const { return m_frame; }

 protected:
  void OnBeginFrame(qe::RColor clear) override;
  void OnEndFrame() override {}
  void OnClipChanged() override;
  void RasterDiscs(std::span<const qe::DiscInstance> discs) override;
  void RasterLineStrip(std::span<const qe::PxPoint> points, float width, qe::RColor color, bool closed) override;
  void RasterQuad(const qe::PxQuad& quad, const qe::Image* image, const qe::PxRect& source, qe::RColor color) override;

 private:
  RecordedFrame m_frame;
  std::map<std::uint64_t, std::shared_ptr<const qe::Image>> m_pictures;  ///< by id: one copy each
};

/// Draws `frame` into `r` through its public calls (BeginFrame to EndFrame), with the
/// identity transform, so the backend receives the recorded shapes.
void Replay(const RecordedFrame& frame, qe::Renderer& r);

/// How far two RGBA8 frames of one size are apart, channel by channel.
struct PixelDifference {
  int maxChannel = 0;        ///< the largest difference in any channel of any pixel
  double meanChannel = 0;    ///< mean over every channel of every pixel
  double over8 = 0, over32 = 0;  ///< share of pixels with a channel more than 8 (32) levels apart
};
PixelDifference Compare(const qe::Image& a, const qe::Image& b);

}  // namespace qn_bench
