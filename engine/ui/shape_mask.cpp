/*
 * Rasterises a UI shape into an RGBA image, one pixel at a time. BakeShape turns the signed
 * distance to the outline into edge coverage, multiplies it by FillCoverage at the same point and
 * puts the product in alpha, over white or a bilinear sprite sample. Geometry is measured at pixel
 * centres with y up, while image rows run downwards, so y is flipped between the two.
 */
#include "engine/ui/shape_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace qe {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

/// Signed distance (pixels, negative inside) to a rounded rectangle centred at the origin.
float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
  const float qx = std::fabs(px) - (halfW - radius);
  const float qy = std::fabs(py) - (halfH - radius);
  const float ox = std::max(qx, 0.0f);
  const float oy = std::max(qy, 0.0f);
  // The root measures outside the inner box of corner centres, the min term inside it. With half
  // sizes 50 and 20 and radius 10, the centre gives -10 - 10 = -20, the distance to the nearest
  // long edge.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

/// Approximate signed distance to an ellipse with radii (rx, ry) centred at the origin.
float EllipseDistance(float px, float py, float rx, float ry) {
  const float k0 = std::sqrt((px / rx) * (px / rx) + (py / ry) * (py / ry));
  // At the centre k1 is 0 too, so the division below would yield not-a-number.
  if (k0 < 1e-6f) return -std::min(rx, ry);
  const float k1 = std::sqrt((px / (rx * rx)) * (px / (rx * rx)) + (py / (ry * ry)) * (py / (ry * ry)));
  // Divides by the gradient length to get pixels: radii 40 and 20 at (50, 0) give 1.25 * 0.25 /
  // 0.03125 = 10.
  return k0 * (k0 - 1.0f) / k1;
}

void SampleBilinear(const Image& img, float u, float v, float out[4]) {
  // Texel centres lie at half positions, so u = 0.5 on a width of 4 gives 1.5, an even mix of
  // texels 1 and 2. The image must not be empty, or the clamp bounds would cross.
  const float fx = std::clamp(u * img.width - 0.5f, 0.0f, img.width - 1.0f);
  const float fy = std::clamp((1.0f - v) * img.height - 0.5f, 0.0f, img.height - 1.0f);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
  const float tx = fx - x0, ty = fy - y0;
  const std::uint8_t* p00 = img.Pixel(x0, y0);
  const std::uint8_t* p10 = img.Pixel(x1, y0);
  const std::uint8_t* p01 = img.Pixel(x0, y1);
  const std::uint8_t* p11 = img.Pixel(x1, y1);
  // Weighted by alpha, so transparent texels do not darken the edges.
  float acc[4] = {0, 0, 0, 0};
  const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  const std::uint8_t* px[4] = {p00, p10, p01, p11};
  for (int i = 0; i < 4; ++i) {
    const float a = px[i][3] * w[i];
    acc[0] += px[i][0] * a;
    acc[1] += px[i][1] * a;
    acc[2] += px[i][2] * a;
    acc[3] += a;
  }
  // An opaque red texel mixed evenly with a clear one stays at red 255 with alpha 127.5. Four
  // clear texels leave nothing to divide by.
  if (acc[3] > 0) {
    out[0] = acc[0] / acc[3];
    out[1] = acc[1] / acc[3];
    out[2] = acc[2] / acc[3];
  } else {
    out[0] = out[1] = out[2] = 255;
  }
  out[3] = acc[3];
}

}  // namespace

float FillCoverage(const ShapeParams& params, float x, float y) {
  if (!params.filled) return 1.0f;
  const float f = Clamp01(params.fillAmount);
  // Full and empty return early because the radial edges then coincide, and their half-pixel ramps
  // would draw a seam along the start direction.
  if (f >= 1.0f) return 1.0f;
  if (f <= 0.0f) return 0.0f;
  const auto w = static_cast<float>(params.width);
  const auto h = static_cast<float>(params.height);
  switch (params.fillMethod) {
    case FillMethod::Horizontal:
      // The ramp is one pixel wide: with the edge at 25.3, the pixel centred at 25.5 gets 0.3.
      return params.fillOrigin == 1 ? Clamp01(x - (1 - f) * w + 0.5f) : Clamp01(f * w - x + 0.5f);
    case FillMethod::Vertical:
      return params.fillOrigin == 1 ? Clamp01(y - (1 - f) * h + 0.5f) : Clamp01(f * h - y + 0.5f);
    case FillMethod::Radial360: {
      static constexpr Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
      const Vec2 u0 = kStart[std::clamp(params.fillOrigin, 0, 3)];
      const float sign = params.fillClockwise ? -1.0f : 1.0f;  // y up: clockwise turns negative
      const float sweep = f * 2.0f * kPi;
      const float c = std::cos(sign * sweep), s = std::sin(sign * sweep);
      // The start direction turned by the sweep. A clockwise quarter from the top (0, 1) ends at
      // (1, 0), and the two distances below become px and py, which keeps the upper right
      // quadrant.
      const Vec2 u1{u0.x * c - u0.y * s, u0.x * s + u0.y * c};
      const float px = x - w * 0.5f, py = y - h * 0.5f;
      // Signed distances to the start and end edges, positive on the swept side.
      const float d0 = sign * (u0.x * py - u0.y * px);
      const float d1 = sign * (px * u1.y - py * u1.x);
      // A sweep up to half a turn is the meeting of two half-planes, a longer one their union.
      const float d = sweep <= kPi ? std::min(d0, d1) : std::max(d0, d1);
      return Clamp01(0.5f + d);
    }
  }
  return 1.0f;
}

void BakeShape(const ShapeParams& params, Image& out) {
  const int W = std::max(params.width, 0), H = std::max(params.height, 0);
  // Old pixels need no clearing at an unchanged size, as the loops overwrite each one.
  if (out.width != W || out.height != H) {
    out.width = W;
    out.height = H;
    out.rgba.assign(static_cast<std::size_t>(W) * H * 4, 0);
  }
  const float halfW = W * 0.5f, halfH = H * 0.5f;
  const float radius = std::clamp(params.cornerRadius, 0.0f, std::min(halfW, halfH));
  const bool sprite = params.sprite && !params.sprite->Empty();
  for (int iy = 0; iy < H; ++iy) {
    const float y = H - (iy + 0.5f);  // rows are stored top to bottom
    for (int ix = 0; ix < W; ++ix) {
      const float x = ix + 0.5f;
      const float d = params.shape == ImageShape::Circle ? EllipseDistance(x - halfW, y - halfH, halfW, halfH)
                                                      : RoundedRectDistance(x - halfW, y - halfH, halfW, halfH, radius);
      // A pixel centre exactly on the outline gets 0.5, and one half a pixel inside gets 1.
      const float coverage = Clamp01(0.5f - d) * FillCoverage(params, x, y);
      std::uint8_t* p = out.Pixel(ix, iy);
      if (sprite) {
        float texel[4];
        SampleBilinear(*params.sprite, x / W, y / H, texel);
        p[0] = static_cast<std::uint8_t>(texel[0] + 0.5f);
        p[1] = static_cast<std::uint8_t>(texel[1] + 0.5f);
        p[2] = static_cast<std::uint8_t>(texel[2] + 0.5f);
        // The texel's alpha is already 0 to 255, so coverage only scales it: 200 at 0.5 becomes
        // 100.
        p[3] = static_cast<std::uint8_t>(texel[3] * coverage + 0.5f);
      } else {
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
      }
    }
  }
}

}  // namespace qe
