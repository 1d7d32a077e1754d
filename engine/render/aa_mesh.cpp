/*
 * Builds triangles for discs, line strips and quads whose edges fade to zero alpha over about a
 * pixel, half inside the true outline and half outside. The fade relies on colours being
 * interpolated between vertices. Each shape appends vertices through Add and joins them by index,
 * so shapes accumulate in one mesh until Clear. Shapes thinner than a pixel lose alpha in
 * proportion, which keeps their overall weight.
 */
#include "engine/render/aa_mesh.h"

#include <algorithm>
#include <cmath>

namespace qe {

namespace {

constexpr float kPi = 3.14159265358979f;

PxPoint Sub(PxPoint a, PxPoint b) { return {a.x - b.x, a.y - b.y}; }
PxPoint Add2(PxPoint a, PxPoint b) { return {a.x + b.x, a.y + b.y}; }
PxPoint Mul(PxPoint a, float k) { return {a.x * k, a.y * k}; }
float Length(PxPoint a) { return std::sqrt(a.x * a.x + a.y * a.y); }
float Cross(PxPoint a, PxPoint b) { return a.x * b.y - a.y * b.x; }
// A vector too short to have a direction gives (1, 0) instead of a division by almost zero.
PxPoint Normalized(PxPoint a) {
  const float l = Length(a);
  return l > 1e-9f ? Mul(a, 1.0f / l) : PxPoint{1.0f, 0.0f};
}
RColor Transparent(RColor c) { return c.WithAlpha(0.0f); }

}  // namespace

void AaMesh::Clear() {
  m_vertices.clear();
  m_indices.clear();
}

int AaMesh::Add(PxPoint pos, RColor color, PxPoint uv) {
  m_vertices.push_back({pos, uv, color});
  return static_cast<int>(m_vertices.size()) - 1;
}

void AaMesh::Triangle(int a, int b, int c) {
  m_indices.push_back(a);
  m_indices.push_back(b);
  m_indices.push_back(c);
}

// a0-a1 and b0-b1 are opposite sides running the same way; swapping one pair would make the two
// triangles cross.
void AaMesh::QuadStrip(int a0, int a1, int b0, int b1) {
  Triangle(a0, a1, b1);
  Triangle(a0, b1, b0);
}

// Chooses enough segments to keep each chord within 0.2 px of the arc. For radius 10 the half
// angle is acos(0.98), about 0.2003, and pi / 0.2003 rounds up to 16 segments.
int AaMesh::DiscSegments(float radius) {
  if (radius <= 0.2f) return 8;
  const float step = std::acos(std::max(-1.0f, 1.0f - 0.2f / radius));  // chord sagitta 0.2 px
  return std::clamp(static_cast<int>(std::ceil(kPi / step)), 8, 512);
}

void AaMesh::AddDisc(const DiscInstance& disc) {
  float radius = disc.radius;
  RColor color = disc.color;
  // Written as negated comparisons so that NaN is rejected too.
  if (!(radius > 0.0f) || !(color.a > 0.0f)) return;
  if (radius < 0.5f) {
    // A radius of 0.25 has a quarter of the area of radius 0.5, so its alpha is multiplied by 4 *
    // 0.0625 = 0.25.
    color.a *= 4.0f * radius * radius;  // keep the area of sub-pixel discs
    radius = 0.5f;
  }
  const int n = DiscSegments(radius);
  // Vertices sit slightly outside the circle so that the chords between them err
  // equally in and out: half the sagitta each way.
  const float bulge = 0.5f * (1.0f / std::cos(kPi / n) + 1.0f);
  const float inner = (radius - 0.5f) * bulge;
  const float outer = (radius + 0.5f) * bulge;
  const int center = Add(disc.center, color);
  const int first = static_cast<int>(m_vertices.size());
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * kPi * i / n;
    const PxPoint dir{std::cos(a), std::sin(a)};
    Add(Add2(disc.center, Mul(dir, inner)), color);
    Add(Add2(disc.center, Mul(dir, outer)), Transparent(color));
  }
  for (int i = 0; i < n; ++i) {
    const int in0 = first + 2 * i, out0 = in0 + 1;
    const int in1 = first + 2 * ((i + 1) % n), out1 = in1 + 1;
    // At the minimum radius of 0.5 the inner ring collapses onto the centre, and the fading strips
    // alone cover the disc.
    if (inner > 0.0f) Triangle(center, in0, in1);
    QuadStrip(in0, out0, in1, out1);
  }
}

// Adds four vertices across the line, from +outer to -outer, and returns the index of the first.
// ConnectRows depends on this order and on the four being consecutive. With `faded` the whole row
// is transparent, which makes the soft end of an open line.
int AaMesh::AddRow(PxPoint center, PxPoint offsetDir, float inner, float outer, RColor color, bool faded) {
  const RColor edge = Transparent(color);
  const RColor core = faded ? edge : color;
  const int row = Add(Add2(center, Mul(offsetDir, outer)), edge);
  Add(Add2(center, Mul(offsetDir, inner)), core);
  Add(Add2(center, Mul(offsetDir, -inner)), core);
  Add(Add2(center, Mul(offsetDir, -outer)), edge);
  return row;
}

void AaMesh::ConnectRows(int row0, int row1) {
  // Three strips between neighbouring rows: fading edge, solid core, fading edge.
  for (int k = 0; k < 3; ++k) QuadStrip(row0 + k, row0 + k + 1, row1 + k, row1 + k + 1);
}

void AaMesh::AddLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed) {
  if (!(color.a > 0.0f) || !(width > 0.0f)) return;
  if (width < 1.0f) {
    color.a *= width;  // hairlines fade instead of breaking up
    width = 1.0f;
  }
  // Repeated points would give segments without a direction.
  m_points.clear();
  for (PxPoint p : points) {
    if (m_points.empty() || Length(Sub(p, m_points.back())) > 1e-4f) m_points.push_back(p);
  }
  // An explicitly repeated first point would make the closing segment zero length.
  if (closed && m_points.size() > 2 && Length(Sub(m_points.front(), m_points.back())) <= 1e-4f) m_points.pop_back();
  const int n = static_cast<int>(m_points.size());
  if (n < 2) return;
  // Two points enclose nothing; closing them would draw the same segment twice.
  if (n == 2) closed = false;
  const float half = width * 0.5f;
  const float inner = half - 0.5f;
  const float outer = half + 0.5f;
  auto dirOf = [&](int i) { return Normalized(Sub(m_points[(i + 1) % n], m_points[i])); };
  auto normalOf = [](PxPoint d) { return PxPoint{-d.y, d.x}; };

  std::vector<int>& rows = m_rows;  // first vertex of each row
  rows.clear();
  if (!closed) {
    const PxPoint d0 = dirOf(0);
    // The end fades along the line too, from half a pixel before the end point to half a pixel
    // after it.
    rows.push_back(AddRow(Sub(m_points[0], Mul(d0, 0.5f)), normalOf(d0), inner, outer, color, true));
    rows.push_back(AddRow(Add2(m_points[0], Mul(d0, 0.5f)), normalOf(d0), inner, outer, color, false));
  }
  const int firstJoin = closed ? 0 : 1;
  const int lastJoin = closed ? n - 1 : n - 2;
  for (int i = firstJoin; i <= lastJoin; ++i) {
    const PxPoint dPrev = dirOf((i - 1 + n) % n);
    const PxPoint dNext = dirOf(i);
    const PxPoint nPrev = normalOf(dPrev), nNext = normalOf(dNext);
    PxPoint miter = Normalized(Add2(nPrev, nNext));
    // Cosine of half the turn. Dividing by it keeps the width constant through the corner: a right
    // angle gives about 0.707, so the mitre is about 1.414 times longer.
    const float cosHalf = miter.x * nNext.x + miter.y * nNext.y;
    // Sharp turns would shoot the mitre far out: cap its length at 3 half-widths.
    const float scale = 1.0f / std::max(cosHalf, 1.0f / 3.0f);
    if (Length(Add2(nPrev, nNext)) < 1e-6f) miter = nNext;  // a full U-turn
    rows.push_back(AddRow(m_points[i], Mul(miter, scale), inner, outer, color, false));
  }
  if (!closed) {
    // The last real segment starts at n - 2; index n - 1 would wrap round to the first point.
    const PxPoint d = dirOf(n - 2);
    rows.push_back(AddRow(Sub(m_points[n - 1], Mul(d, 0.5f)), normalOf(d), inner, outer, color, false));
    rows.push_back(AddRow(Add2(m_points[n - 1], Mul(d, 0.5f)), normalOf(d), inner, outer, color, true));
  }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) ConnectRows(rows[r], rows[r + 1]);
  if (closed) ConnectRows(rows.back(), rows.front());
}

void AaMesh::AddQuad(const PxQuad& quad, const PxRect& source, RColor color) {
  if (!(color.a > 0.0f)) return;
  const PxPoint* c = quad.corners;
  // The shape is treated as a parallelogram: its centre is the middle of one diagonal, and two
  // sides from corner 0 give the axes.
  const PxPoint center = Mul(Add2(c[0], c[2]), 0.5f);
  const PxPoint u = Mul(Sub(c[1], c[0]), 0.5f);  // half extent along the shape's x
  const PxPoint v = Mul(Sub(c[3], c[0]), 0.5f);  // and along its y
  const float area = std::fabs(Cross(u, v));
  if (area < 1e-9f) return;
  // A 10 x 4 rectangle has half extents 5 and 2 and `area` 10, so `du` is 10 / 2 = 5 and `dv` is
  // 10 / 5 = 2.
  const float du = area / Length(v);  // distance from the centre to the edges at +-u
  const float dv = area / Length(u);
  // A shape thinner than a pixel keeps its coverage as alpha.
  color.a *= std::min(1.0f, 2.0f * du) * std::min(1.0f, 2.0f * dv);
  // Factors that move the edges half a pixel in and out along each axis. With `du` 5 they are 0.9
  // and 1.1. For thin shapes the inner factor stops at 0, so the inner corners never cross over.
  const float inU = std::max(0.0f, du - 0.5f) / du, outU = (du + 0.5f) / du;
  const float inV = std::max(0.0f, dv - 0.5f) / dv, outV = (dv + 0.5f) / dv;
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  auto uvAt = [&](float su, float sv) {
    // Clamped so that the fringe outside the shape repeats the edge of `source` instead of
    // sampling its neighbours.
    const float s = std::clamp(0.5f + 0.5f * su, 0.0f, 1.0f);
    const float t = std::clamp(0.5f + 0.5f * sv, 0.0f, 1.0f);
    // Flips vertically: the top of `source`, at y 0, maps to texture coordinate 1.
    return PxPoint{source.x + s * source.w, 1.0f - (source.y + t * source.h)};
  };
  const int first = static_cast<int>(m_vertices.size());
  // Inner corners come first and outer ones second, both in the order of `quad.corners`, so the
  // outer partner of vertex i is i + 4 in the strips below.
  for (const auto& sg : signs) {
    const float su = sg[0] * inU, sv = sg[1] * inV;
    Add(Add2(center, Add2(Mul(u, su), Mul(v, sv))), color, uvAt(su, sv));
  }
  for (const auto& sg : signs) {
    const float su = sg[0] * outU, sv = sg[1] * outV;
    Add(Add2(center, Add2(Mul(u, su), Mul(v, sv))), Transparent(color), uvAt(su, sv));
  }
  Triangle(first, first + 1, first + 2);
  Triangle(first, first + 2, first + 3);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    QuadStrip(first + i, first + 4 + i, first + j, first + 4 + j);
  }
}

}  // namespace qe
