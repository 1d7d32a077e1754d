#include "engine/physics/swept_path.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {
/// Turn covered by one chord of a split arc: a 5 degree chord bulges by under 0.1 % of
/// the arc's radius (under 0.005 on a ring of radius 5), so smaller turns stay straight.
constexpr float kChordRadians = 5.f * kDeg2Rad;
/// Ten revolutions in 5 degree chords; a longer turn gets longer chords.
constexpr float kMaxChords = 720;

Vec2 Rotate(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

Vec2 SweptPath::At(float t) const {
  if (t <= 0) return start;
  if (t >= 1) return end;
  if (segments <= 1 || angle == 0) return Lerp(start, end, t);
  return pivot + Rotate(start - pivot, angle * t);
}

SweptPath MakeSweptPath(Vec2 start, Vec2 end, float turnRadians, Vec2 pivot) {
  SweptPath p;
  p.start = start;
  p.end = end;
  if (!std::isfinite(turnRadians) || std::fabs(turnRadians) <= kChordRadians) return p;
  const int segments = static_cast<int>(std::min(std::ceil(std::fabs(turnRadians) / kChordRadians), kMaxChords));
  // A centre carried by a frame that only turned: the arc about the frame's centre.
  const Vec2 carried = pivot + Rotate(start - pivot, turnRadians);
  const float tolerance = 1e-4f * (1 + Distance(start, pivot));
  if (Distance(carried, end) > tolerance) {
    // The frame moved as well: the pivot solves end - pivot = R (start - pivot), i.e.
    // (I - R) pivot = end - R start, which has no answer for a whole number of turns.
    const float c = std::cos(turnRadians), s = std::sin(turnRadians);
    const Vec2 rhs = end - Rotate(start, turnRadians);
    const float a = 1 - c;
    const float det = a * a + s * s;  // 2 (1 - cos)
    if (det < 1e-4f) return p;
    pivot = {(a * rhs.x - s * rhs.y) / det, (s * rhs.x + a * rhs.y) / det};
  }
  p.pivot = pivot;
  p.angle = turnRadians;
  p.segments = segments;
  return p;
}

SweptPath MakeSweptPath(Vec2 start, Vec2 end, float wrappedTurnRadians) {
  if (!std::isfinite(wrappedTurnRadians)) return MakeSweptPath(start, end, 0.f, start);
  return MakeSweptPath(start, end, std::remainder(wrappedTurnRadians, 2.f * kPi), start);
}

bool SegmentComesWithin(Vec2 d0, Vec2 d1, float reach) {
  const Vec2 e = d1 - d0;
  const float ee = e.Dot(e);
  float t = 0;
  if (ee > 0) t = std::clamp(-d0.Dot(e) / ee, 0.f, 1.f);
  const Vec2 closest = d0 + e * t;
  return closest.Dot(closest) <= reach * reach;
}

bool SweptCirclesTouch(const SweptPath& a, const SweptPath& b, float radiusSum) {
  const int n = std::max(a.segments, b.segments);
  if (n <= 1) return SegmentComesWithin(a.start - b.start, a.end - b.end, radiusSum);
  Vec2 d0 = a.start - b.start;
  for (int k = 1; k <= n; ++k) {
    const Vec2 d1 = a.AtChord(k, n) - b.AtChord(k, n);
    if (SegmentComesWithin(d0, d1, radiusSum)) return true;
    d0 = d1;
  }
  return false;
}

float SweptCirclesFirstTouch(const SweptPath& a, const SweptPath& b, float radiusSum) {
  const int n = std::max(a.segments, b.segments);
  Vec2 d0 = a.start - b.start;
  for (int k = 1; k <= n; ++k) {
    const Vec2 d1 = n <= 1 ? a.end - b.end : a.AtChord(k, n) - b.AtChord(k, n);
    if (SegmentComesWithin(d0, d1, radiusSum)) {
      // Rounding may put the touch at the closest approach itself: no root, but touching.
      float t = FirstContactFraction(d0, d1, radiusSum);
      if (t < 0) {
        const Vec2 e = d1 - d0;
        const float ee = e.Dot(e);
        t = ee > 0 ? std::clamp(-d0.Dot(e) / ee, 0.f, 1.f) : 0.f;
      }
      return (static_cast<float>(k - 1) + t) / static_cast<float>(n);
    }
    d0 = d1;
  }
  return -1;
}

float FirstContactFraction(Vec2 d0, Vec2 d1, float reach) {
  const float c = d0.Dot(d0) - reach * reach;
  if (c <= 0) return 0;
  const Vec2 e = d1 - d0;
  const float a = e.Dot(e);
  if (a <= 0) return -1;
  const float b = 2 * d0.Dot(e);
  const float disc = b * b - 4 * a * c;
  if (disc < 0) return -1;
  const float t = (-b - std::sqrt(disc)) / (2 * a);
  return (t >= 0 && t <= 1) ? t : -1;
}

}  // namespace qe
