#pragma once
// The peer of the software renderer: cairo's image backend drawing a recorded frame with
// the same shapes: filled circles, stroked polylines (round joins, square-cut ends),
// filled parallelograms and bilinearly sampled pictures, tinted as ours are.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/image.h"
#include "bench/render/recorded_frame.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace qn_bench {

class CairoCanvas {
 public:
  CairoCanvas(int width, int height);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  void Draw(const RecordedFrame& frame);
  /// The frame drawn, as straight-alpha RGBA rows top to bottom.
  qe::Image Pixels() const;
  /// Pictures drawn with a colour tint cairo cannot apply (drawn untinted).
  int untintable = 0;

 private:
  struct Picture;
  const Picture& PictureOf(const qe::Image& image);
  void Quad(const RecordedCall& c);

  int m_width, m_height;
  cairo_surface_t* m_surface = nullptr;
  cairo_t* m_cr = nullptr;
  std::map<std::uint64_t, std::unique_ptr<Picture>> m_pictures;  ///< premultiplied copies, made once
};

}  // namespace qn_bench
