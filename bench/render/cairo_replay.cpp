/*
 * Draws a recorded frame with cairo's image backend and hands the result back as straight-alpha
 * pixels. Draw clears the surface, then works through the calls in order, since a clip holds for
 * the calls after it and later shapes blend over earlier ones. Quads with an image go through
 * PictureOf, which keeps a premultiplied copy per image id and remakes it when the version
 * changes. Surface and context live as long as the canvas, so Pixels reads what the last Draw
 * left.
 */
#include "bench/render/cairo_replay.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qn_bench {

// The surface draws straight from `bytes` and does not own them. The destructor body runs before
// the members go, so the surface is released while its memory still exists.
struct CairoCanvas::Picture {
  std::vector<std::uint8_t> bytes;
  cairo_surface_t* surface = nullptr;
  bool white = true;  ///< every texel white (text runs): tinted through a mask
  std::uint32_t version = 0;
  ~Picture() {
    if (surface) cairo_surface_destroy(surface);
  }
};

CairoCanvas::CairoCanvas(int width, int height) : m_width(width), m_height(height) {
  m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  m_cr = cairo_create(m_surface);
  // Our y axis points up from the bottom row: flip it once for everything.
  cairo_translate(m_cr, 0, height);
  cairo_scale(m_cr, 1, -1);
}

CairoCanvas::~CairoCanvas() {
  m_pictures.clear();
  cairo_destroy(m_cr);
  cairo_surface_destroy(m_surface);
}

const CairoCanvas::Picture& CairoCanvas::PictureOf(const qe::Image& image) {
  auto& slot = m_pictures[image.id];
  if (slot && slot->version == image.version) return *slot;
  slot = std::make_unique<Picture>();
  slot->version = image.version;
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
  slot->bytes.assign(static_cast<std::size_t>(stride) * image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(slot->bytes.data() + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.Pixel(x, y);
      const unsigned a = p[3];
      // Rounds to the premultiplied value ARGB32 expects: c = 200 at a = 128 gives (25600 + 127) /
      // 255 = 100.
      auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
      if (a > 0 && (p[0] != 255 || p[1] != 255 || p[2] != 255)) slot->white = false;
    }
  }
  slot->surface = cairo_image_surface_create_for_data(slot->bytes.data(), CAIRO_FORMAT_ARGB32, image.width,
                                                      image.height, stride);
  return *slot;
}

void CairoCanvas::Quad(const RecordedCall& c) {
  const qe::PxPoint o = c.quad.corners[0];
  const qe::PxPoint e1{c.quad.corners[1].x - o.x, c.quad.corners[1].y - o.y};
  const qe::PxPoint e2{c.quad.corners[3].x - o.x, c.quad.corners[3].y - o.y};
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, o.x, o.y);
  for (int i = 1; i < 4; ++i) cairo_line_to(m_cr, c.quad.corners[i].x, c.quad.corners[i].y);
  cairo_close_path(m_cr);
  if (!c.image) {
    cairo_set_source_rgba(m_cr, c.color.r, c.color.g, c.color.b, c.color.a);
    cairo_fill(m_cr);
    return;
  }
  const Picture& pic = PictureOf(*c.image);
  const double w = c.image->width, h = c.image->height;
  // Picture pixels -> the quad: texel (u, v) of the source rectangle lands at
  // o + e1 * s + e2 * t, with s = (u / w - source.x) / source.w and rows running down.
  cairo_matrix_t toQuad;
  cairo_matrix_init(&toQuad, e1.x, e1.y, e2.x, e2.y, o.x, o.y);
  cairo_matrix_t fromPicture;
  // With the whole picture as source and h = 80, row 0 gives t = 1 and row 80 gives t = 0, so the
  // top row lies on the edge through corner 3.
  cairo_matrix_init(&fromPicture, 1.0 / (w * c.source.w), 0, 0, -1.0 / (h * c.source.h), -c.source.x / c.source.w,
                    (1.0 - c.source.y) / c.source.h);
  cairo_matrix_t pictureToUser;
  cairo_matrix_multiply(&pictureToUser, &fromPicture, &toQuad);
  // A pattern matrix runs the other way, from user space to the picture. A quad with no area has
  // no inverse and is not drawn.
  cairo_matrix_t userToPicture = pictureToUser;
  if (cairo_matrix_invert(&userToPicture) != CAIRO_STATUS_SUCCESS) return;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pic.surface);
  cairo_pattern_set_matrix(pattern, &userToPicture);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  // Without padding, bilinear samples past the picture's border would mix in transparent black and
  // fade its edges.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  const bool plainTint = c.color.r >= 1.0f && c.color.g >= 1.0f && c.color.b >= 1.0f;
  if (pic.white && !plainTint) {
    // White glyphs: the tint is the colour, the picture only its coverage.
    cairo_save(m_cr);
    // The clip takes the quad's path and narrows the recorded clip to it; the restore brings the
    // recorded clip back and lets go of the source.
    cairo_clip(m_cr);
    cairo_set_source_rgba(m_cr, c.color.r, c.color.g, c.color.b, c.color.a);
    cairo_mask(m_cr, pattern);
    cairo_restore(m_cr);
  } else {
    // The picture keeps its own colours and takes only the tint's alpha. The count adds up over
    // repeated Draws.
    if (!plainTint) ++untintable;
    cairo_save(m_cr);
    cairo_clip(m_cr);
    cairo_set_source(m_cr, pattern);
    cairo_paint_with_alpha(m_cr, c.color.a);
    cairo_restore(m_cr);
  }
  cairo_pattern_destroy(pattern);
}

void CairoCanvas::Draw(const RecordedFrame& frame) {
  cairo_t* cr = m_cr;
  cairo_reset_clip(cr);
  // SOURCE overwrites the last frame, alpha included; OVER would blend a translucent clear with
  // it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (const RecordedCall& c : frame.calls) {
    switch (c.kind) {
      case RecordedCall::Clip:
        // cairo_clip can only shrink the current clip, and each record holds the whole new one, so
        // this starts from no clip.
        cairo_reset_clip(cr);
        if (c.clip) {
          // Our clip snaps to whole pixels.
          const double x0 = std::clamp(std::round(c.clip->x), 0.0f, float(m_width));
          const double x1 = std::clamp(std::round(c.clip->x + c.clip->w), 0.0f, float(m_width));
          const double y0 = std::clamp(std::round(c.clip->y), 0.0f, float(m_height));
          const double y1 = std::clamp(std::round(c.clip->y + c.clip->h), 0.0f, float(m_height));
          cairo_new_path(cr);
          // Both edges are rounded, not the width: x = 10.4, w = 20.3 spans 10 to 31, which is 21
          // pixels. An empty rectangle hides what is drawn under it.
          cairo_rectangle(cr, x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
          cairo_clip(cr);
        }
        break;
      case RecordedCall::Discs:
        for (const qe::DiscInstance& d : c.discs) {
          // cairo_arc adds a line from any current point, so the path has to be empty; Quad can
          // leave one behind when it returns early.
          cairo_new_path(cr);
          cairo_arc(cr, d.center.x, d.center.y, d.radius, 0, 2 * M_PI);
          cairo_set_source_rgba(cr, d.color.r, d.color.g, d.color.b, d.color.a);
          cairo_fill(cr);
        }
        break;
      case RecordedCall::Strip:
        cairo_new_path(cr);
        cairo_move_to(cr, c.points[0].x, c.points[0].y);
        for (std::size_t i = 1; i < c.points.size(); ++i) cairo_line_to(cr, c.points[i].x, c.points[i].y);
        if (c.closed) cairo_close_path(cr);
        cairo_set_line_width(cr, c.width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_source_rgba(cr, c.color.r, c.color.g, c.color.b, c.color.a);
        cairo_stroke(cr);
        break;
      case RecordedCall::Quad: Quad(c); break;
    }
  }
  // Pending drawing has to reach the memory before Pixels reads it directly.
  cairo_surface_flush(m_surface);
}

qe::Image CairoCanvas::Pixels() const {
  qe::Image out(m_width, m_height);
  const std::uint8_t* data = cairo_image_surface_get_data(m_surface);
  const int stride = cairo_image_surface_get_stride(m_surface);
  for (int y = 0; y < m_height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < m_width; ++x) {
      const std::uint32_t v = row[x];
      const unsigned a = v >> 24;
      // Undoes the premultiplying: 100 at a = 128 gives (25500 + 64) / 128 = 199, so a channel
      // that was 200 comes back one level lower. Alpha 0 has no colour to recover.
      auto straight = [a](unsigned c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
      std::uint8_t* p = out.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(straight((v >> 16) & 255));
      p[1] = static_cast<std::uint8_t>(straight((v >> 8) & 255));
      p[2] = static_cast<std::uint8_t>(straight(v & 255));
      p[3] = static_cast<std::uint8_t>(a);
    }
  }
  return out;
}

}  // namespace qn_bench
