#include "engine/render/software_raster.h"

#include <algorithm>

namespace qe::raster {

bool ConvexBandSpan(const PxPoint* poly, int count, float y0, float y1, float& xMin, float& xMax) {
  bool any = false;
  auto take = [&](float x) {
    if (!any) {
      xMin = xMax = x;
      any = true;
    } else {
      xMin = std::min(xMin, x);
      xMax = std::max(xMax, x);
    }
  };
  for (int i = 0; i < count; ++i) {
    const PxPoint p = poly[i];
    const PxPoint q = poly[i + 1 == count ? 0 : i + 1];
    if (p.y >= y0 && p.y <= y1) take(p.x);
    // Where the edge crosses the band's two borders.
    for (const float y : {y0, y1}) {
      // Strict comparisons keep horizontal edges from dividing by zero. For band 0 to 1, the edge
      // (0,-1) to (4,3) gives x 1 and 2.
      if ((p.y < y && q.y > y) || (p.y > y && q.y < y)) take(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y));
    }
  }
  return any;
}

std::optional<StripCircle> CircleOfStrip(std::span<const PxPoint> points, bool closed) {
  const std::size_t n = points.size();
  if (!closed || n < 8) return std::nullopt;
  // The circle through three points a third of the way round each other, in double.
  const PxPoint p0 = points[0], p1 = points[n / 3], p2 = points[2 * n / 3];
  const double ax = p0.x, ay = p0.y, bx = p1.x, by = p1.y, qx = p2.x, qy = p2.y;
  const double det = 2.0 * (ax * (by - qy) + bx * (qy - ay) + qx * (ay - by));
  if (!(std::fabs(det) > 1e-6)) return std::nullopt;  // on one line, or not finite
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, q2 = qx * qx + qy * qy;
  const double cx = (a2 * (by - qy) + b2 * (qy - ay) + q2 * (ay - by)) / det;
  const double cy = (a2 * (qx - bx) + b2 * (ax - qx) + q2 * (bx - ax)) / det;
  const double r = std::hypot(ax - cx, ay - cy);
  if (!(r >= 1.0 && r < 1e6)) return std::nullopt;
  const double onCircle = 0.02 + 2e-6 * r;
  // The longest chord that stays within a tenth of a pixel of its arc.
  const double sagitta = std::min(0.1, r);
  const double maxChord2 = 4.0 * (2.0 * r * sagitta - sagitta * sagitta);
  // A closed polygon whose every step turns the same way round the centre goes round it
  // a whole number of times, at least once: no angles need adding up.
  int direction = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double ux = points[i].x - cx, uy = points[i].y - cy;
    if (!(std::fabs(std::hypot(ux, uy) - r) <= onCircle)) return std::nullopt;
    const PxPoint next = points[(i + 1) % n];
    const double vx = next.x - cx, vy = next.y - cy;
    const double chord2 = (vx - ux) * (vx - ux) + (vy - uy) * (vy - uy);
    if (chord2 < 1e-8) continue;  // a repeated point
    if (chord2 > maxChord2) return std::nullopt;
    const int sign = ux * vy - uy * vx > 0 ? 1 : -1;
    if (direction != 0 && sign != direction) return std::nullopt;  // turns back
    direction = sign;
  }
  if (direction == 0) return std::nullopt;
  return StripCircle{static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r)};
}

}  // namespace qe::raster
