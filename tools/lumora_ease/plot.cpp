/*
 * Paints a grid of small charts into memory, one per easing type, and saves it as a PNG. All
 * drawing ends in a single blend step on 8-bit RGB pixels, which also clips to the picture:
 * rectangles fill with it, lines feed it their edge coverage, and text is built from rectangles.
 * Each curve is sampled through the framework's easing function and joined by short line segments.
 * Pixel rows run from top to bottom, so larger values need smaller y.
 */
#include "tools/lumora_ease/plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/core/easing.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#include <stb_easy_font.h>

namespace lumora_ease {
namespace {

using LumoraEngine::Interpolations::Easing;
using LumoraEngine::Interpolations::EaseTypes;
using LumoraEngine::Interpolations::kEaseTypesCount;

struct Rgb {
  std::uint8_t r, g, b;
};

/// An RGB picture with straight-alpha blending, just enough to draw charts.
class Canvas {
 public:
  // The width is widened before the multiplication, so the byte count is not computed in int.
  Canvas(int w, int h, Rgb background) : m_width(w), m_height(h), m_pixels(static_cast<std::size_t>(w) * h * 3) {
    FillRect(0, 0, w, h, background);
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  const std::uint8_t* Data() const { return m_pixels.data(); }

  // Points outside the picture are dropped, so Line may pass its whole bounding box. The result
  // lies between the old and the new colour and therefore fits a byte: 255 towards 30 at alpha 0.5
  // is 142.5, stored as 143.
  void Blend(int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha <= 0.f) return;
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 3];
    const float a = std::min(alpha, 1.f);
    p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
    p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
    p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
  }

  void FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = std::max(y, 0); j < std::min(y + h, m_height); ++j) {
      for (int i = std::max(x, 0); i < std::min(x + w, m_width); ++i) Blend(i, j, c, 1.f);
    }
  }

  /// Anti-aliased segment of the given width: coverage from the distance to the segment.
  void Line(float x0, float y0, float x1, float y1, float width, Rgb c) {
    const float half = width * 0.5f;
    // The box reaches one pixel beyond half the width, to take in the soft edge.
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - half - 1.f));
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1.f));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - half - 1.f));
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1.f));
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // Finds the nearest point of the segment, as a fraction from its start to its end; the
        // clamp rounds off the ends. A segment of no length would divide by zero, so it takes 0
        // and becomes a dot.
        float k = len2 > 0.f ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.f;
        k = std::clamp(k, 0.f, 1.f);
        const float ex = px - (x0 + k * dx), ey = py - (y0 + k * dy);
        // The edge fades over one pixel. For width 2, a pixel centre 0.5 away gets 1, one at 1.0
        // gets 0.5, and at 1.5 nothing is drawn.
        const float coverage = half + 0.5f - std::sqrt(ex * ex + ey * ey);
        if (coverage > 0.f) Blend(x, y, c, coverage);
      }
    }
  }

  /// Text in the small built-in bitmap font, `scale` screen pixels per font pixel.
  void Text(int x, int y, const std::string& text, int scale, Rgb c) {
    std::vector<char> chars(text.begin(), text.end());
    chars.push_back('\0');
    // This is the 16-byte vertex layout that stb_easy_font writes, so the order and types of the
    // fields must stay.
    struct Vertex {
      float x, y, z;
      unsigned char color[4];
    };
    // Leaves room for 70 quads of four vertices per character; the printer is told the size in
    // bytes.
    std::vector<Vertex> quads(text.size() * 70 * 4 + 4);
    unsigned char white[4] = {255, 255, 255, 255};
    // The result counts quads, not vertices, so quad q starts at vertex 4 * q.
    const int count = stb_easy_font_print(0.f, 0.f, chars.data(), white, quads.data(),
                                          static_cast<int>(quads.size() * sizeof(Vertex)));
    for (int q = 0; q < count; ++q) {
      const Vertex* v = &quads[static_cast<std::size_t>(q) * 4];
      // Corners 0 and 2 are opposite each other, which is enough to recover the rectangle.
      const float qx0 = std::min(v[0].x, v[2].x), qx1 = std::max(v[0].x, v[2].x);
      const float qy0 = std::min(v[0].y, v[2].y), qy1 = std::max(v[0].y, v[2].y);
      FillRect(x + static_cast<int>(std::lround(qx0 * scale)), y + static_cast<int>(std::lround(qy0 * scale)),
               static_cast<int>(std::lround((qx1 - qx0) * scale)), static_cast<int>(std::lround((qy1 - qy0) * scale)), c);
    }
  }

 private:
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_pixels;
};

// The 7 by 6 grid has 42 places. With more types than that, the extra cells would fall below the
// picture and be clipped away.
constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kCellW = 220;
constexpr int kCellH = 200;
constexpr int kPad = 12;
constexpr int kTitleH = 44;
/// Values shown in each chart; Elastic and Back overshoot [0, 1].
constexpr float kLow = -0.5f;
constexpr float kHigh = 1.5f;

constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kCellShade{244, 246, 250};
constexpr Rgb kGuide{190, 196, 206};
constexpr Rgb kInk{40, 44, 52};
constexpr Rgb kCurve{30, 90, 200};

void DrawCell(Canvas& canvas, int index, int cx, int cy) {
  const auto type = static_cast<EaseTypes>(index);
  canvas.FillRect(cx, cy, kCellW - 6, kCellH - 6, kCellShade);
  canvas.Text(cx + 8, cy + 7, fmt::format("{} {}", index, LumoraEngine::Interpolations::EaseTypesName(type)), 2, kInk);

  // The plot area is 182 pixels wide and 150 high within each cell, leaving the top for the title.
  const float left = static_cast<float>(cx + 16), right = static_cast<float>(cx + kCellW - 22);
  const float top = static_cast<float>(cy + 34), bottom = static_cast<float>(cy + kCellH - 16);
  auto px = [&](float t) { return left + (right - left) * t; };
  // Maps the range -0.5 to 1.5 onto the height: 0 lies 37.5 pixels above the bottom and 1 lies
  // 112.5. Values beyond the range are drawn flat along its edge.
  auto py = [&](float v) { return bottom - (bottom - top) * (std::clamp(v, kLow, kHigh) - kLow) / (kHigh - kLow); };

  canvas.Line(px(0.f), py(0.f), px(1.f), py(0.f), 1.f, kGuide);
  canvas.Line(px(0.f), py(1.f), px(1.f), py(1.f), 1.f, kGuide);
  canvas.Line(px(0.f), py(kLow), px(0.f), py(kHigh), 1.f, kGuide);
  canvas.Line(px(1.f), py(kLow), px(1.f), py(kHigh), 1.f, kGuide);

  if (type == EaseTypes::Custom) {
    canvas.Text(static_cast<int>(left) + 6, static_cast<int>(py(1.f)) + 8, "no curve: holds the end value", 1, kInk);
  }

  constexpr int kSamples = 400;
  // The start is sampled too, since a type need not begin at 0. With 400 steps over 182 pixels
  // there are more than two per pixel.
  float lastX = px(0.f), lastY = py(Easing::Ease<float>(type, 0.f, 1.f, 0.f));
  for (int i = 1; i <= kSamples; ++i) {
    const float t = static_cast<float>(i) / kSamples;
    const float x = px(t), y = py(Easing::Ease<float>(type, 0.f, 1.f, t));
    canvas.Line(lastX, lastY, x, y, 2.f, kCurve);
    lastX = x;
    lastY = y;
  }
}

}  // namespace

bool WritePlot(const std::string& path, std::string& error) {
  Canvas canvas(kPad * 2 + kColumns * kCellW, kTitleH + kRows * kCellH + kPad, kBackground);
  canvas.Text(kPad + 4, 12, "Easing types: value from 0 to 1 over time 0 to 1 (grey lines at 0 and 1)", 2, kInk);
  for (int i = 0; i < kEaseTypesCount; ++i) {
    // Fills row by row: type 9 goes to column 2, row 1, at x = 12 + 440 = 452 and y = 44 + 200 =
    // 244.
    DrawCell(canvas, i, kPad + (i % kColumns) * kCellW, kTitleH + (i / kColumns) * kCellH);
  }
  // The last argument is the bytes per row; rows are packed without padding. A result of 0 means
  // failure.
  if (!stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 3, canvas.Data(), canvas.Width() * 3)) {
    error = fmt::format("cannot write '{}'", path);
    return false;
  }
  return true;
}

}  // namespace lumora_ease
