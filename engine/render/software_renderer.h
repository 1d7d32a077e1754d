#pragma once
// Renderer into an offscreen RGBA8 image: the headless backend and the source of
// screenshots. Coverage-based anti-aliasing (analytic distance to the edge, 1 px
// feather), straight-alpha source-over blending, bilinear sprite sampling of premultiplied
// copies of the pictures.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/software_raster.h"
#include "engine/render/software_sampling.h"
#include "engine/render/software_texture_cache.h"

namespace qe {

class SoftwareRenderer final : public Renderer {
 public:
  /// A target of exactly width x height pixels (negative sizes become 0), cleared to transparent black.
  SoftwareRenderer(int width, int height);

  /// Changes the target size; the contents are cleared.
  void Resize(int width, int height);

  PxSize Size() const override { return {m_target.width, m_target.height}; }
  /// A copy of the target with an id of its own.
  Image ReadPixels() override;
  /// The target itself, without copying; its version grows with every finished frame.
  const Image& Target() const { return m_target; }

  /// The upright-quad path for pictures (on by default). Off, every picture goes through
  /// the general per-pixel path; both give the same pixels, which the tests compare.
  void SetFastPaths(bool on) { m_fastPaths = on; }
  /// Closed strips that trace a circle (the rings) drawn as the annulus itself, with
  /// coverage from the distance to the circle (on by default). Off, they go segment by
  /// segment as any strip; the two differ only in edge pixels, by the chords' distance
  /// from the arc (under a tenth of a pixel).
  void SetAnalyticRings(bool on) { m_analyticRings = on; }
  /// Premultiplied copies of the pictures drawn lately.
  const SoftwareTextureCache& Textures() const { return m_textures; }

 protected:
  void OnBeginFrame(RColor clear) override;
  void OnEndFrame() override;
  void OnClipChanged() override;
  void RasterDiscs(std::span<const DiscInstance> discs) override;
  void RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) override;
  void RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) override;

 private:
  struct Segment {
    PxPoint a, dir, normal;
    float length = 0.0f;
    bool roundStart = true, roundEnd = true;
  };

  std::uint8_t* PixelAt(int x, int rowFromBottom) {
    return m_target.rgba.data() + (static_cast<std::size_t>(m_target.height - 1 - rowFromBottom) * m_target.width + x) * 4;
  }
  struct QuadSetup;
  struct ColumnSample {
    float s = 0.0f;  ///< the shape's x coordinate at the column's centre
    raster::TexelTap tap;
    int betweenSoFar = 0;  ///< columns up to this one that fall between two texel centres
  };

  void RasterDisc(const DiscInstance& disc);
  void RasterImageGeneral(const PxQuad& quad, const QuadSetup& q, const PremulTexels& tex, const PxRect& source,
                          const raster::TexelTint& tint);
  /// Quads whose y edge is vertical and x edge horizontal (upright, mirrored or not).
  void RasterImageUpright(const PxQuad& quad, const QuadSetup& q, const PremulTexels& tex, const PxRect& source,
                          const raster::TexelTint& tint);
  /// A ring: the band `halfWidth` either side of `circle`, with a 1 px feather.
  void RasterRing(const raster::StripCircle& circle, float halfWidth, RColor color);
  /// Columns [x0, x1] of a ring's row, each with its own coverage.
  void BlendRingEdge(std::uint8_t* row, int x0, int x1, const raster::StripCircle& circle, float dy, float reach,
                     const float premul[4]);
  /// Rows of pixels segment number `segment` may touch, added to m_spans.
  void CollectSegmentSpans(const Segment& s, float halfWidth, int segment);

  struct Span {
    int y, x0, x1, segment;
  };

  Image m_target;
  raster::PixelBox m_clip;
  /// Line coverage of the row being drawn; all zero between rows, so that a strip's
  /// overlapping segments blend each pixel once.
  std::vector<std::uint8_t> m_coverage;
  std::vector<Segment> m_segments;
  std::vector<Span> m_spans;
  // The spans grouped by row: m_byRow[m_rowStart[r] .. m_rowStart[r + 1]) index m_spans.
  std::vector<int> m_rowStart, m_rowFill, m_byRow;
  std::vector<ColumnSample> m_columns;
  std::vector<float> m_ringCoverage;  ///< one ring edge run's coverage
  std::vector<std::pair<int, int>> m_rowRuns;  ///< a row's strip spans, merged
  SoftwareTextureCache m_textures;
  bool m_fastPaths = true;
  bool m_analyticRings = true;
};

/// One frame drawn by `draw` into `offscreen` (made, or resized, to `size` as needed) cleared to
/// `clear`, read back as an image: the screenshot of a run without a window.
Image RenderOffscreenFrame(std::unique_ptr<SoftwareRenderer>& offscreen, PxSize size, RColor clear,
                           const std::function<void(Renderer&)>& draw);

}  // namespace qe
