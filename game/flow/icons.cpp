/*
 * Describes each icon as a set of signed distance functions and turns them into pixels. The
 * factories at the top return closures, Shapes combines them for one icon, Draw samples them over
 * the image, and IconImage keeps the result for later calls. Shapes only add to one another and
 * nothing is cut out, so a hole or an inner mark needs an outline around it. A new shape must not
 * change faster than the point moves, or the block shortcut in Draw would fill or skip pixels
 * wrongly.
 */
#include "game/flow/icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace Tamarow::Quennel2_Velloran {

namespace {

struct P {
  float x, y;
};

// Signed distances in icon units (the icon spans [-1, 1] on both axes, y up); negative inside.
using Shape = std::function<float(P)>;

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

Shape Circle(P c, float r) {
  return [=](P p) { return Len(p.x - c.x, p.y - c.y) - r; };
}
Shape Ring(P c, float r, float w) {
  return [=](P p) { return std::fabs(Len(p.x - c.x, p.y - c.y) - r) - w / 2; };
}
/// A ring cut to the angles (degrees) between `from` and `to`, counter-clockwise.
Shape Arc(P c, float r, float w, float from, float to) {
  return [=](P p) {
    float a = std::atan2(p.y - c.y, p.x - c.x) * 57.29578f;
    // atan2 gives -180 to 180; one turn more brings angles below `from` into the range that starts
    // there. For an arc from 180 to 290, a point at -100 becomes 260 and lies on the arc.
    if (a < from) a += 360;
    if (a >= from && a <= to) return std::fabs(Len(p.x - c.x, p.y - c.y) - r) - w / 2;
    const float a0 = from / 57.29578f, a1 = to / 57.29578f;
    // Beyond the cut the nearest part of the arc is one of its two ends, so the distance to the
    // closer end gives the stroke round caps.
    const P e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return std::min(Len(p.x - e0.x, p.y - e0.y), Len(p.x - e1.x, p.y - e1.y)) - w / 2;
  };
}
// Distance to the nearest point of the segment a-b, less half the width, which gives round ends
// reaching w / 2 past a and b. The two points must differ, because the squared length is the
// divisor.
Shape Capsule(P a, P b, float w) {
  return [=](P p) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.f, 1.f);
    return Len(p.x - a.x - bx * t, p.y - a.y - by * t) - w / 2;
  };
}
// Takes the distance to the nearest edge and gets the sign from an even-odd count of the edges
// crossed to the right of the point. The corners may run either way round and the last joins the
// first, but neighbours must not coincide.
Shape Polygon(std::vector<P> v) {
  return [v](P p) {
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      const P a = v[j], b = v[i];
      const float ex = b.x - a.x, ey = b.y - a.y;
      const float t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.f, 1.f);
      d = std::min(d, Len(p.x - a.x - ex * t, p.y - a.y - ey * t));
      // A level edge never passes the first test, so the division by b.y - a.y cannot be by zero.
      // The uneven comparison also counts a corner at the point's own height once, not twice.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -d : d;
  };
}
// hw and hh are half sizes that include the rounding: the box is shrunk by r and the distance then
// grown by it. With hw 0.72, hh 0.5 and r 0.12 the centre gives -0.38 - 0.12 = -0.5, the depth to
// the nearer side.
Shape RoundRect(P c, float hw, float hh, float r) {
  return [=](P p) {
    const float qx = std::fabs(p.x - c.x) - hw + r, qy = std::fabs(p.y - c.y) - hh + r;
    return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
  };
}

std::vector<Shape> Shapes(Icon icon) {
  switch (icon) {
    case Icon::Play: return {Polygon({{-0.42f, -0.62f}, {0.68f, 0}, {-0.42f, 0.62f}})};
    case Icon::SoundOn:
    case Icon::SoundOff: {
      std::vector<Shape> s = {RoundRect({-0.55f, 0}, 0.2f, 0.24f, 0.05f),
                              Polygon({{-0.45f, -0.24f}, {-0.05f, -0.6f}, {-0.05f, 0.6f}, {-0.45f, 0.24f}})};
      if (icon == Icon::SoundOn) {
        s.push_back(Arc({-0.1f, 0}, 0.42f, 0.13f, -45, 45));
        s.push_back(Arc({-0.1f, 0}, 0.72f, 0.13f, -45, 45));
      } else {
        s.push_back(Capsule({0.2f, -0.3f}, {0.75f, 0.3f}, 0.14f));
        s.push_back(Capsule({0.2f, 0.3f}, {0.75f, -0.3f}, 0.14f));
      }
      return s;
    }
    case Icon::Like:
      return {Circle({-0.3f, 0.22f}, 0.34f), Circle({0.3f, 0.22f}, 0.34f),
              Polygon({{-0.62f, 0.1f}, {0.62f, 0.1f}, {0, -0.66f}})};
    case Icon::Share:
      return {Circle({0.45f, 0.5f}, 0.2f), Circle({-0.45f, 0}, 0.2f), Circle({0.45f, -0.5f}, 0.2f),
              Capsule({-0.45f, 0}, {0.45f, 0.5f}, 0.11f), Capsule({-0.45f, 0}, {0.45f, -0.5f}, 0.11f)};
    case Icon::Rate: {
      std::vector<P> star;
      for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up, alternate between the outer and
        // inner radius to make five points.
        const float a = (90.f + 36.f * i) / 57.29578f, r = i % 2 == 0 ? 0.78f : 0.34f;
        star.push_back({r * std::cos(a), r * std::sin(a) - 0.05f});
      }
      return {Polygon(star)};
    }
    case Icon::Social:
      return {RoundRect({0, 0.12f}, 0.68f, 0.46f, 0.2f), Polygon({{-0.3f, -0.3f}, {0.05f, -0.3f}, {-0.42f, -0.72f}})};
    case Icon::Language:
      // The last shape is an ellipse outline 0.33 wide and 0.66 high from the centre. Dividing x
      // by 0.5 makes the length change up to twice as fast as the point moves; the factor 0.5
      // brings that back to the limit Draw relies on.
      return {Ring({0, 0}, 0.66f, 0.11f), Capsule({-0.66f, 0}, {0.66f, 0}, 0.09f), Capsule({0, -0.66f}, {0, 0.66f}, 0.09f),
              [](P p) { return std::fabs(Len(p.x / 0.5f, p.y / 1.f) - 0.66f) * 0.5f - 0.045f; }};
    case Icon::Previous:
      return {Capsule({0.25f, 0.5f}, {-0.3f, 0}, 0.17f), Capsule({-0.3f, 0}, {0.25f, -0.5f}, 0.17f)};
    case Icon::Settings: {
      std::vector<Shape> s = {Ring({0, 0}, 0.42f, 0.2f)};
      for (int i = 0; i < 8; ++i) {
        const float a = i * 45.f / 57.29578f;
        // Each tooth starts at radius 0.45, inside the ring's band of 0.32 to 0.52, so the two
        // join without a gap.
        s.push_back(Capsule({0.45f * std::cos(a), 0.45f * std::sin(a)}, {0.66f * std::cos(a), 0.66f * std::sin(a)}, 0.22f));
      }
      return s;
    }
    case Icon::Missions:
      return {Capsule({-0.45f, -0.7f}, {-0.45f, 0.65f}, 0.12f),
              Polygon({{-0.42f, 0.65f}, {0.62f, 0.38f}, {-0.42f, 0.08f}})};
    case Icon::Lock:
      return {RoundRect({0, -0.25f}, 0.5f, 0.4f, 0.1f), Arc({0, 0.15f}, 0.32f, 0.13f, 0, 180),
              Capsule({-0.32f, 0.15f}, {-0.32f, 0.05f}, 0.13f), Capsule({0.32f, 0.15f}, {0.32f, 0.05f}, 0.13f)};
    case Icon::Close: return {Capsule({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.16f), Capsule({-0.5f, 0.5f}, {0.5f, -0.5f}, 0.16f)};
    case Icon::Watch:
      return {[](P p) {  // a screen outline with a play mark inside
                return std::fabs(RoundRect({0, 0}, 0.72f, 0.5f, 0.12f)(p)) - 0.05f;
              },
              Polygon({{-0.18f, -0.26f}, {0.3f, 0}, {-0.18f, 0.26f}})};
    case Icon::Replay:
      // The arc leaves out the angles from 0 to 60 degrees, and the arrowhead sits in that gap.
      return {Arc({0, 0}, 0.55f, 0.16f, 60, 360), Polygon({{0.1f, 0.3f}, {0.62f, 0.72f}, {0.55f, 0.1f}})};
    case Icon::Home:
      return {Polygon({{-0.78f, 0.02f}, {0, 0.74f}, {0.78f, 0.02f}}), RoundRect({0, -0.3f}, 0.5f, 0.4f, 0.06f)};
    case Icon::Eye:
      return {[](P p) {  // an almond outline with the pupil inside
                // Scaled by the smaller half axis, 0.45, for the same reason as the ellipse in the
                // Language icon.
                const float d = Len(p.x / 0.85f, p.y / 0.45f) - 1.f;
                return std::fabs(d) * 0.45f - 0.06f;
              },
              Circle({0, 0}, 0.24f)};
    case Icon::MoreGames:
      return {RoundRect({-0.36f, 0.36f}, 0.26f, 0.26f, 0.08f), RoundRect({0.36f, 0.36f}, 0.26f, 0.26f, 0.08f),
              RoundRect({-0.36f, -0.36f}, 0.26f, 0.26f, 0.08f), Circle({0.36f, -0.36f}, 0.27f)};
    case Icon::Medal:
      return {Polygon({{-0.42f, 0.85f}, {-0.12f, 0.85f}, {0.08f, 0.2f}, {-0.2f, 0.2f}}),
              Polygon({{0.42f, 0.85f}, {0.12f, 0.85f}, {-0.08f, 0.2f}, {0.2f, 0.2f}}), Circle({0, -0.28f}, 0.5f)};
    case Icon::MedalStar: {
      // A ring in place of Medal's full disc: a white star on a white disc would not show. Its
      // inner edge at 0.39 leaves room around the star's 0.32 points.
      std::vector<Shape> s = {Polygon({{-0.42f, 0.85f}, {-0.12f, 0.85f}, {0.08f, 0.2f}, {-0.2f, 0.2f}}),
                              Polygon({{0.42f, 0.85f}, {0.12f, 0.85f}, {-0.08f, 0.2f}, {0.2f, 0.2f}}),
                              Ring({0, -0.28f}, 0.45f, 0.12f)};
      std::vector<P> star;
      for (int i = 0; i < 10; ++i) {
        const float a = (90.f + 36.f * i) / 57.29578f, r = i % 2 == 0 ? 0.32f : 0.14f;
        star.push_back({r * std::cos(a), r * std::sin(a) - 0.3f});
      }
      s.push_back(Polygon(star));
      return s;
    }
    case Icon::Trophy:
      return {Polygon({{-0.55f, 0.75f}, {0.55f, 0.75f}, {0.38f, 0.05f}, {0.1f, -0.15f}, {-0.1f, -0.15f}, {-0.38f, 0.05f}}),
              Arc({-0.55f, 0.42f}, 0.24f, 0.1f, 90, 270), Arc({0.55f, 0.42f}, 0.24f, 0.1f, -90, 90),
              RoundRect({0, -0.38f}, 0.09f, 0.25f, 0.02f), RoundRect({0, -0.72f}, 0.4f, 0.1f, 0.04f)};
    case Icon::Facebook:
      // The arc ends at (0.3, 0.6) and (0, 0.3), exactly where the top stroke and the stem begin.
      return {Arc({0.3f, 0.3f}, 0.3f, 0.2f, 90, 180), Capsule({0, 0.3f}, {0, -0.8f}, 0.2f),
              Capsule({-0.3f, -0.05f}, {0.35f, -0.05f}, 0.18f), Capsule({0.3f, 0.6f}, {0.45f, 0.6f}, 0.2f)};
    case Icon::Note:
      return {Circle({-0.3f, -0.45f}, 0.26f), Capsule({-0.06f, -0.45f}, {-0.06f, 0.72f}, 0.14f),
              Arc({0.24f, 0.72f}, 0.3f, 0.14f, 180, 290)};
  }
  // A value with no case above gets no shapes, and Draw then leaves the picture fully transparent.
  return {};
}

/// Coverage of one pixel centre: the most any shape gives.
float Coverage(const std::vector<Shape>& shapes, P p, float unitsPerPixel) {
  float coverage = 0;
  // The edge is spread over one pixel: a centre on the outline gives 0.5, half a pixel inside
  // gives 1 and half a pixel outside gives 0.
  for (const auto& s : shapes) coverage = std::max(coverage, std::clamp(0.5f - s(p) / unitsPerPixel, 0.f, 1.f));
  return coverage;
}

qe::Image Draw(Icon icon, int n) {
  qe::Image img(n, n);
  const auto shapes = Shapes(icon);
  const float unitsPerPixel = 2.f / static_cast<float>(n);
  // Samples at pixel centres and flips y, as image rows run downwards while icon units run
  // upwards: row 0 lies just below y = 1.
  const auto centre = [&](float x, float y) { return P{(x + 0.5f) * unitsPerPixel - 1.f, 1.f - (y + 0.5f) * unitsPerPixel}; };
  // The shapes are distance functions: none changes faster than the distance moved. A
  // block of pixels whose centre lies farther than the block's reach (plus a pixel) from
  // every shape is wholly outside; one that deep inside a shape is wholly covered. Only
  // blocks along an edge are worked out pixel by pixel (start-up draws every icon).
  constexpr int kBlock = 8;
  // Half the diagonal of a block is 8 * 0.7072, about 5.66 pixels, and 1.5 more covers the soft
  // edge. At n = 128 the reach is about 0.112 units.
  const float reach = (kBlock * 0.7072f + 1.5f) * unitsPerPixel;
  for (int by = 0; by < n; by += kBlock)
    for (int bx = 0; bx < n; bx += kBlock) {
      const int ex = std::min(n, bx + kBlock), ey = std::min(n, by + kBlock);
      // Uses the block's real end, so a cut-off block stays centred: with n = 20 the last one
      // spans pixels 16 to 19 and its centre is 17.5.
      const P c = centre((bx + ex - 1) * 0.5f, (by + ey - 1) * 0.5f);
      bool outside = true, covered = false;
      for (const auto& s : shapes) {
        const float d = s(c);
        // Outside needs every shape to be far away, while covered needs just one deep enough. A
        // block filled only by several shapes together goes through Coverage.
        outside = outside && d >= reach;
        covered = covered || d <= -reach;
      }
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) {
          const float coverage = covered ? 1.f : outside ? 0.f : Coverage(shapes, centre(x, y), unitsPerPixel);
          std::uint8_t* px = img.Pixel(x, y);
          px[0] = px[1] = px[2] = 255;
          px[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
  return img;
}

}  // namespace

std::shared_ptr<const qe::Image> IconImage(Icon icon, int pixels) {
  static std::map<std::pair<int, int>, std::shared_ptr<const qe::Image>> cache;
  // Clamped before the key is made, so requests for 4 and 8 pixels share one entry. Entries stay
  // for the life of the program, and callers share the same read-only image.
  pixels = std::clamp(pixels, 8, 1024);
  auto key = std::make_pair(static_cast<int>(icon), pixels);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto img = std::make_shared<const qe::Image>(Draw(icon, pixels));
  cache[key] = img;
  return img;
}

}  // namespace Tamarow::Quennel2_Velloran
