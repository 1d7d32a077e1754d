#pragma once
// A small RGBA canvas for flat drawings: shapes are filled with 4x4 supersampling, so
// edges come out smooth at flag size without any outside library.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/image.h"

namespace flags {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};
/// "#RRGGBB" written as 0xRRGGBB.
constexpr Rgb Hex(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

struct Pt {
  double x = 0, y = 0;
};

class FlagCanvas {
 public:
  FlagCanvas(int width, int height);
  int width() const { return m_image.width; }
  int height() const { return m_image.height; }

  /// Covers every sample point where `inside(x, y)` holds (pixel units, y down).
  void Paint(const std::function<bool(double, double)>& inside, Rgb color, double alpha = 1);
  void Fill(Rgb color);
  void Rect(double x0, double y0, double x1, double y1, Rgb color);
  void Circle(double cx, double cy, double r, Rgb color);
  /// Even-odd fill of a closed outline.
  void Polygon(const std::vector<Pt>& points, Rgb color);
  /// A straight band of `width` between two points, with flat ends.
  void Band(Pt a, Pt b, double width, Rgb color);
  /// A star of `points` tips; `rotation` in degrees, 0 puts a tip straight up.
  void Star(double cx, double cy, double outer, double inner, int points, double rotation, Rgb color);
  /// A one-pixel frame of `color` at `alpha`, so pale flags stand out on pale screens.
  void Frame(Rgb color, double alpha);
  /// Blends a white-with-alpha image (a rendered text) in `color` with its corner at (x, y).
  void Blit(const qe::Image& glyphs, int x, int y, Rgb color);

  /// Makes every pixel where `inside` fails transparent (rounded badges).
  void Clip(const std::function<bool(double, double)>& inside);

  const qe::Image& image() const { return m_image; }

 private:
  qe::Image m_image;
};

/// Point-in-polygon (even-odd).
bool InsidePolygon(const std::vector<Pt>& points, double x, double y);
/// Inside a rectangle with corners rounded by `r`.
bool InsideRoundedRect(double x0, double y0, double x1, double y1, double r, double x, double y);

}  // namespace flags
