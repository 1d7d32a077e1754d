#pragma once
// The drawing interface every backend implements (software image, SDL window, later
// the browser). Callers work in target pixels with the origin at the bottom-left and
// y up, optionally through a transform stack; the base class applies the transform
// and keeps the clip stack, so a backend only rasterises shapes already in pixels.
#include <optional>
#include <span>
#include <vector>

#include "engine/render/affine2.h"
#include "engine/render/image.h"
#include "engine/render/render_types.h"

namespace qe {

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Size of the target in pixels (the drawable size on high-DPI windows).
  virtual PxSize Size() const = 0;
  /// The frame drawn so far, rows top to bottom (so the bottom-left pixel is the first of the last row).
  virtual Image ReadPixels() = 0;

  /// Clears to `clear` and resets the transform and clip stacks.
  void BeginFrame(RColor clear);
  /// Finishes the frame (presents it on a window).
  void EndFrame();

  /// Anti-aliased filled disc. Under a non-uniform transform it stays round, scaled by
  /// the transform's average factor.
  void DrawDisc(PxPoint center, float radius, RColor color);
  /// Many discs in one call (particles).
  void DrawDiscs(std::span<const DiscInstance> discs);
  /// Anti-aliased polyline `width` pixels wide with round joins; open ends are cut square
  /// at the end points. `closed` joins the last point back to the first.
  void DrawLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed);
  /// Filled rectangle, turned counter-clockwise by `angle` radians about its centre.
  void FillRect(const PxRect& rect, RColor color, float angle = 0.0f);
  /// Textured quad sampled bilinearly; `tint` multiplies every texel.
  void DrawImage(const Image& image, const SpriteQuad& quad, RColor tint = {});
  /// A shaped text run (white glyphs with alpha) at 1:1 scale, its bottom-left corner at
  /// `bottomLeft`; unless the transform scales or turns, the corner snaps to a whole pixel.
  void DrawTextRun(const Image& run, PxPoint bottomLeft, RColor color);

  /// Restricts drawing to `rect` (target pixels, not transformed) intersected with the current clip.
  void PushClip(const PxRect& rect);
  void PopClip();
  /// Later drawing is mapped through `transform` and then through the transforms pushed before.
  void PushTransform(const Affine2& transform);
  void PopTransform();
  const Affine2& CurrentTransform() const { return m_transform; }
  /// The effective clip, or nullopt when drawing is unrestricted.
  const std::optional<PxRect>& CurrentClip() const { return m_clip; }

 protected:
  // Backend hooks: every shape arrives in target pixels, after the transform.
  virtual void OnBeginFrame(RColor clear) = 0;
  virtual void OnEndFrame() = 0;
  virtual void OnClipChanged() = 0;
  virtual void RasterDiscs(std::span<const DiscInstance> discs) = 0;
  virtual void RasterLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) = 0;
  /// `image` null fills the quad with `color`; otherwise samples `source` of it tinted by `color`.
  virtual void RasterQuad(const PxQuad& quad, const Image* image, const PxRect& source, RColor color) = 0;

 private:
  PxQuad MakeQuad(PxPoint center, float width, float height, float angle) const;
  bool QuadFinite(const PxQuad& quad);
  void ReportNonFinite(const char* what);

  Affine2 m_transform;
  std::vector<Affine2> m_transformStack;
  std::optional<PxRect> m_clip;
  std::vector<std::optional<PxRect>> m_clipStack;
  // Scratch buffers reused every frame, so steady drawing does not allocate.
  std::vector<DiscInstance> m_discScratch;
  std::vector<PxPoint> m_pointScratch;
  bool m_reportedNonFinite = false;
};

}  // namespace qe
