/*
 * Finds how far a convex polygon reaches sideways within a horizontal band, from the corners
 * inside it and the points where edges cross its borders.
 */
#include "engine/render/software_raster.h"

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

}  // namespace qe::raster
