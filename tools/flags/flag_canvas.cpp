/*
 * Rasterises flat shapes into an RGBA image by asking, for 16 points in each pixel, whether they
 * lie inside the shape. The shape methods only build such a test, or an outline for Polygon, and
 * pass it to Paint, which does the blending; Blit and Clip write to the pixels themselves. Each
 * call blends over what is already there, so later shapes cover earlier ones.
 */
#include "tools/flags/flag_canvas.h"

#include <algorithm>
#include <cmath>

namespace flags {

namespace {
constexpr int kSamples = 4;  // per axis
constexpr double kPi = 3.14159265358979323846;
}  // namespace

FlagCanvas::FlagCanvas(int width, int height) : m_image(width, height) {}

void FlagCanvas::Paint(const std::function<bool(double, double)>& inside, Rgb color, double alpha) {
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
      if (hits == 0) continue;
      // Coverage scales the opacity: 8 of 16 samples inside at alpha 1 give a = 0.5.
      const double a = alpha * hits / (kSamples * kSamples);
      std::uint8_t* p = m_image.Pixel(x, y);
      const double dstA = p[3] / 255.0;
      const double outA = a + dstA * (1 - a);
      const auto mix = [&](std::uint8_t src, std::uint8_t dst) {
        // Both colours are weighted by their opacity and divided by the result's, so on a
        // transparent pixel the new colour comes out unchanged instead of darkened.
        return static_cast<std::uint8_t>(std::lround((src * a + dst * dstA * (1 - a)) / outA));
      };
      p[0] = mix(color.r, p[0]);
      p[1] = mix(color.g, p[1]);
      p[2] = mix(color.b, p[2]);
      p[3] = static_cast<std::uint8_t>(std::lround(outA * 255));
    }
  }
}

void FlagCanvas::Fill(Rgb color) { Rect(0, 0, width(), height(), color); }

void FlagCanvas::Rect(double x0, double y0, double x1, double y1, Rgb color) {
  Paint([=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, color);
}

void FlagCanvas::Circle(double cx, double cy, double r, Rgb color) {
  Paint([=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, color);
}

void FlagCanvas::Polygon(const std::vector<Pt>& points, Rgb color) {
  Paint([&](double x, double y) { return InsidePolygon(points, x, y); }, color);
}

void FlagCanvas::Band(Pt a, Pt b, double w, Rgb color) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len <= 0) return;
  // (nx, ny) is half the width, at right angles to the band. From (0, 0) to (10, 0) with w = 4 it
  // is (0, 2), so the band covers y from -2 to 2.
  const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
  Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, color);
}

void FlagCanvas::Star(double cx, double cy, double outer, double inner, int points, double rotation, Rgb color) {
  std::vector<Pt> outline;
  for (int i = 0; i < points * 2; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    // Tips and notches alternate at even angles: 5 points make 10 corners, 36 degrees apart. Sine
    // for x and minus cosine for y start at the top and turn clockwise, since y grows downwards.
    const double angle = (rotation + 180.0 * i / points) * kPi / 180.0;
    outline.push_back({cx + r * std::sin(angle), cy - r * std::cos(angle)});
  }
  Polygon(outline, color);
}

void FlagCanvas::Frame(Rgb color, double alpha) {
  const double w = width(), h = height();
  Paint([=](double x, double y) { return x < 1 || y < 1 || x >= w - 1 || y >= h - 1; }, color, alpha);
}

void FlagCanvas::Blit(const qe::Image& glyphs, int left, int top, Rgb color) {
  for (int y = 0; y < glyphs.height; ++y) {
    for (int x = 0; x < glyphs.width; ++x) {
      const int cx = left + x, cy = top + y;
      if (cx < 0 || cy < 0 || cx >= width() || cy >= height()) continue;
      const double a = glyphs.Pixel(x, y)[3] / 255.0;
      if (a <= 0) continue;
      std::uint8_t* p = m_image.Pixel(cx, cy);
      p[0] = static_cast<std::uint8_t>(std::lround(color.r * a + p[0] * (1 - a)));
      p[1] = static_cast<std::uint8_t>(std::lround(color.g * a + p[1] * (1 - a)));
      p[2] = static_cast<std::uint8_t>(std::lround(color.b * a + p[2] * (1 - a)));
      // Keeping the larger alpha means that soft glyph edges can't make an opaque background
      // see-through.
      p[3] = static_cast<std::uint8_t>(std::max<double>(p[3], std::lround(a * 255)));
    }
  }
}

void FlagCanvas::Clip(const std::function<bool(double, double)>& inside) {
  for (int y = 0; y < height(); ++y) {
    for (int x = 0; x < width(); ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
      std::uint8_t* p = m_image.Pixel(x, y);
      // Only alpha changes, scaled by coverage and rounded down: 255 with 8 of 16 samples inside
      // becomes 127.
      p[3] = static_cast<std::uint8_t>(p[3] * hits / (kSamples * kSamples));
    }
  }
}

bool InsidePolygon(const std::vector<Pt>& pts, double x, double y) {
  bool inside = false;
  // Counts the edges crossed by a ray going right from the point; an odd count means inside.
  // Starting j at the last point closes the outline. The test on y passes over horizontal edges,
  // so the division never meets a zero height, and an empty outline skips the loop.
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    if ((pts[i].y > y) != (pts[j].y > y) &&
        x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      inside = !inside;
  }
  return inside;
}

bool InsideRoundedRect(double x0, double y0, double x1, double y1, double r, double x, double y) {
  if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
  // Measures from the nearest point of the rectangle shrunk by r. In a 10 by 10 square with r = 3,
  // (1, 1) is compared with (3, 3): 8 <= 9, inside; (0.5, 0.5) gives 12.5, outside.
  const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

}  // namespace flags
