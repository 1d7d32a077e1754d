/*
 * Draws a flag or a name badge for a language onto a canvas. DrawFlag looks the language up among
 * the badges first and then among the flag designs; it either hands over to DrawBadge or runs the
 * stored drawing function and frames the result. A design is a stack of shapes, each painted over
 * the ones before, so the order of its calls is part of the picture. Sizes are derived from the
 * canvas, apart from a few fixed pixel amounts such as thin rims. The two lookup tables are built
 * on first use and then only read.
 */
#include "tools/flags/flag_designs.h"

#include <cmath>
#include <map>
#include <vector>

namespace flags {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kWhite = Hex(0xFFFFFF);
const Rgb kBlack = Hex(0x000000);

using Design = std::function<void(FlagCanvas&)>;

void Vertical3(FlagCanvas& c, Rgb a, Rgb b, Rgb d) {
  const double w = c.width() / 3.0;
  c.Rect(0, 0, w, c.height(), a);
  c.Rect(w, 0, 2 * w, c.height(), b);
  // The last stripe ends at the full width rather than at 3 * w, so rounding can't leave a gap at
  // the edge.
  c.Rect(2 * w, 0, c.width(), c.height(), d);
}

void Horizontal3(FlagCanvas& c, Rgb a, Rgb b, Rgb d) {
  const double h = c.height() / 3.0;
  c.Rect(0, 0, c.width(), h, a);
  c.Rect(0, h, c.width(), 2 * h, b);
  c.Rect(0, 2 * h, c.width(), c.height(), d);
}

void Horizontal2(FlagCanvas& c, Rgb a, Rgb b) {
  c.Rect(0, 0, c.width(), c.height() / 2.0, a);
  c.Rect(0, c.height() / 2.0, c.width(), c.height(), b);
}

/// A Nordic cross: the vertical bar spans [x0, x1) and the horizontal bar [y0, y1), in
/// fractions of the flag's width and height.
void NordicCross(FlagCanvas& c, Rgb field, Rgb cross, double x0, double x1, double y0, double y1) {
  c.Fill(field);
  // Both bars have the cross colour, so their overlap doesn't matter. The Danish call gives 12/37
  // to 16/37 of the width and 12/28 to 16/28 of the height: bars of equal thickness on a 37 by 28
  // canvas, with the upright nearer the hoist.
  c.Rect(x0 * c.width(), 0, x1 * c.width(), c.height(), cross);
  c.Rect(0, y0 * c.height(), c.width(), y1 * c.height(), cross);
}

/// A heater shield: straight top and sides, rounded point at the bottom.
std::vector<Pt> Shield(double cx, double top, double w, double h) {
  // The outline runs clockwise from the top left. The sides are straight for 55% of the height,
  // then a quarter ellipse on each side leads to the tip. Halfway along the curve (t = 0.5) the
  // right edge is about 0.71 of the half width from the centre, at about 0.87 of the height.
  std::vector<Pt> pts{{cx - w / 2, top}, {cx + w / 2, top}, {cx + w / 2, top + h * 0.55}};
  // Steps 0 and 12 are left out because the end of the straight side and the tip are added by
  // hand.
  for (int i = 1; i < 12; ++i) {
    const double t = i / 12.0;
    pts.push_back({cx + w / 2 * std::cos(t * kPi / 2), top + h * 0.55 + h * 0.45 * std::sin(t * kPi / 2)});
  }
  pts.push_back({cx, top + h});
  // Counts down so that the points go on from the tip up the left side; counting up would make the
  // outline cross itself.
  for (int i = 11; i > 0; --i) {
    const double t = i / 12.0;
    pts.push_back({cx - w / 2 * std::cos(t * kPi / 2), top + h * 0.55 + h * 0.45 * std::sin(t * kPi / 2)});
  }
  pts.push_back({cx - w / 2, top + h * 0.55});
  return pts;
}

void UnitedKingdom(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  const Rgb blue = Hex(0x012169), red = Hex(0xC8102E);
  c.Fill(blue);
  // The ends lie 4 pixels outside the canvas in x and 4 * h / w in y, which keeps the diagonal's
  // slope while pushing the band's flat ends out of the corners.
  c.Band({-4, -4 * h / w}, {w + 4, h + 4 * h / w}, h * 0.2, kWhite);
  c.Band({-4, h + 4 * h / w}, {w + 4, -4 * h / w}, h * 0.2, kWhite);
  c.Band({-4, -4 * h / w}, {w + 4, h + 4 * h / w}, h * 0.067, red);
  c.Band({-4, h + 4 * h / w}, {w + 4, -4 * h / w}, h * 0.067, red);
  // The upright cross has to follow the diagonals to cover their meeting point. White is h / 3
  // wide and red h / 5: at h = 60 that is 20 and 12, leaving 4 pixels of white on each side.
  c.Rect(w / 2 - h / 6, 0, w / 2 + h / 6, h, kWhite);
  c.Rect(0, h / 2 - h / 6, w, h / 2 + h / 6, kWhite);
  c.Rect(w / 2 - h / 10, 0, w / 2 + h / 10, h, red);
  c.Rect(0, h / 2 - h / 10, w, h / 2 + h / 10, red);
}

void Spain(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  const Rgb red = Hex(0xAA151B), gold = Hex(0xF1BF00);
  c.Fill(red);
  c.Rect(0, h / 4, w, h * 3 / 4, gold);
  // The coat of arms as a small red shield with a gold rim, towards the hoist.
  c.Polygon(Shield(w * 0.32, h * 0.33, h * 0.24, h * 0.34), Hex(0x9C7A00));
  // Smaller than the gold shield beneath it by 0.025h on each side, 0.02h at the top and 0.03h at
  // the tip, which leaves the rim.
  c.Polygon(Shield(w * 0.32, h * 0.35, h * 0.19, h * 0.29), red);
  c.Rect(w * 0.32 - h * 0.095, h * 0.3, w * 0.32 + h * 0.095, h * 0.35, Hex(0x9C7A00));
}

void Korea(FlagCanvas& c) {
  const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, r = h / 4;
  const Rgb red = Hex(0xCD2E3A), blue = Hex(0x0047A0);
  c.Fill(kWhite);
  // The taegeuk, tilted along the flag's diagonal: red above it, blue below, blue
  // curling up at the hoist end and red curling down at the fly end.
  const double len = std::hypot(3.0, 2.0);
  const double ux = 3 / len, uy = 2 / len;  // along the diagonal
  const double nx = 2 / len, ny = -3 / len;  // towards the upper right
  c.Paint(
      [=](double x, double y) {
        const double px = x - cx, py = y - cy;
        if (px * px + py * py > r * r) return false;
        const double u = px * ux + py * uy, v = px * nx + py * ny;
        // Squared distances to the centres of the two heads, circles of radius r / 2 that sit on
        // the diagonal at u = -r / 2 and u = r / 2. The heads are tested before the sign of v
        // because they reach across the diagonal: u = -r / 2, v = r / 4 lies on the red side and
        // is still blue.
        const double dl = (u + r / 2) * (u + r / 2) + v * v, dr = (u - r / 2) * (u - r / 2) + v * v;
        if (dl <= r * r / 4) return false;  // blue head
        if (dr <= r * r / 4) return true;   // red head
        return v > 0;
      },
      red);
  // The same tests in the same order with the answers swapped, so each sample in the disc gets
  // exactly one of the two colours. A change to one test must be made in the other too.
  c.Paint(
      [=](double x, double y) {
        const double px = x - cx, py = y - cy;
        if (px * px + py * py > r * r) return false;
        const double u = px * ux + py * uy, v = px * nx + py * ny;
        const double dl = (u + r / 2) * (u + r / 2) + v * v, dr = (u - r / 2) * (u - r / 2) + v * v;
        if (dl <= r * r / 4) return true;
        if (dr <= r * r / 4) return false;
        return v <= 0;
      },
      blue);
  // The four trigrams; each bar is solid (true) or broken in the middle (false),
  // listed from the centre outwards.
  struct Trigram {
    double dx, dy;
    bool bars[3];
  };
  const Trigram trigrams[4] = {{-3, -2, {true, true, true}},
                               {3, 2, {false, false, false}},
                               {3, -2, {false, true, false}},
                               {-3, 2, {true, false, true}}};
  // For h = 120 the bars are 5 thick with gaps of 3 and start 45 from the centre, 15 outside the
  // disc, so their middle lines lie at 47.5, 55.5 and 63.5.
  const double bar = h / 24, gap = h / 40, length = h / 4, start = r + h / 8;
  for (const Trigram& t : trigrams) {
    // The directions are (±3, ±2), the same length as the diagonal above, so dividing by `len`
    // gives a unit vector.
    const double ex = t.dx / len, ey = t.dy / len;  // outwards
    const double px = -ey, py = ex;                 // along the bars
    for (int i = 0; i < 3; ++i) {
      const double d = start + i * (bar + gap) + bar / 2;
      const double bx = cx + ex * d, by = cy + ey * d;
      if (t.bars[i]) {
        c.Band({bx - px * length / 2, by - py * length / 2}, {bx + px * length / 2, by + py * length / 2}, bar, kBlack);
      } else {
        // A broken bar is two bands that stop h / 36 short of the middle on either side, a gap of
        // h / 18.
        const double half = length / 2, cut = h / 36;
        c.Band({bx - px * half, by - py * half}, {bx - px * cut, by - py * cut}, bar, kBlack);
        c.Band({bx + px * cut, by + py * cut}, {bx + px * half, by + py * half}, bar, kBlack);
      }
    }
  }
}

void China(FlagCanvas& c) {
  // Both axes use this one unit, so the stars keep their shape, and the grid fits the full height
  // on a 3:2 canvas.
  const double u = c.width() / 30.0;  // the flag's own grid: 30 by 20 units
  const Rgb yellow = Hex(0xFFDE00);
  c.Fill(Hex(0xEE1C25));
  // An inner radius of 0.382 of the outer one makes the edges of a five-pointed star run straight
  // from tip to tip.
  c.Star(5 * u, 5 * u, 3 * u, 3 * u * 0.382, 5, 0, yellow);
  const Pt small[4] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
  for (const Pt& p : small) {
    // Each small star points one tip at the centre of the large star.
    const double angle = std::atan2(5 - p.x, -(5 - p.y)) * 180 / kPi;
    // atan2 takes x first and minus y second to match Star, where 0 is up and angles turn
    // clockwise. For the star at (10, 2) the offset to (5, 5) is (-5, 3), which gives about -121
    // degrees: down and to the left.
    c.Star(p.x * u, p.y * u, u, u * 0.382, 5, angle, yellow);
  }
}

void Portugal(FlagCanvas& c) {
  const double w = c.width(), h = c.height(), x = w * 0.4, y = h / 2;
  c.Rect(0, 0, x, h, Hex(0x006600));
  c.Rect(x, 0, w, h, Hex(0xFF0000));
  // The circles leave a yellow ring 0.07h wide, centred on the line between the two fields. The
  // red shield covers part of it, and the white shield lies 0.04h inside the red one on all sides.
  c.Circle(x, y, h * 0.24, Hex(0xFFE900));
  c.Circle(x, y, h * 0.17, Hex(0xFF0000));
  c.Polygon(Shield(x, y - h * 0.15, h * 0.24, h * 0.3), Hex(0xFF0000));
  c.Polygon(Shield(x, y - h * 0.11, h * 0.16, h * 0.22), kWhite);
  const Rgb blue = Hex(0x003399);
  for (const Pt d : {Pt{0, -0.06}, Pt{-0.045, 0}, Pt{0, 0}, Pt{0.045, 0}, Pt{0, 0.06}})
    c.Circle(x + d.x * h, y + d.y * h, h * 0.02, blue);
}

void Bosnia(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  c.Fill(Hex(0x002395));
  const double x0 = w * 0.27, x1 = x0 + h * 0.92;
  c.Polygon({{x0, 0}, {x1, 0}, {x1, h}}, Hex(0xFECB00));
  // Stars follow the triangle's long side in steps of a seventh, shifted left by 0.1h to stay
  // beside it. At i = 7 the centre is at 1.05h, below the canvas, so only the upper tip shows,
  // from 0.985h down.
  for (int i = -1; i <= 7; ++i) {
    const double t = i / 7.0;
    c.Star(x0 + t * (x1 - x0) - h * 0.1, t * h + h * 0.05, h * 0.065, h * 0.065 * 0.382, 5, 0, kWhite);
  }
}

void Catalonia(FlagCanvas& c) {
  const double h = c.height() / 9.0;
  c.Fill(Hex(0xFCDD09));
  // Odd stripes of nine, 1, 3, 5 and 7, are red; the fill shows through as the five yellow ones,
  // including both edges.
  for (int i = 1; i < 9; i += 2) c.Rect(0, i * h, c.width(), (i + 1) * h, Hex(0xDA121A));
}

void Czechia(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  Horizontal2(c, kWhite, Hex(0xD7141A));
  c.Polygon({{0, 0}, {w / 2, h / 2}, {0, h}}, Hex(0x11457E));
}

void Wales(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  Horizontal2(c, kWhite, Hex(0x00B140));
  const Rgb red = Hex(0xD30731);
  // The dragon is drawn on a 96 by 64 grid and stretched to the canvas on each axis. Leg and tail
  // widths scale with sx alone, so on a canvas of other proportions they follow its width.
  const double sx = w / 96, sy = h / 64;
  const auto S = [&](std::vector<Pt> pts) {
    for (Pt& p : pts) p = {p.x * sx, p.y * sy};
    return pts;
  };
  // A walking dragon facing the hoist: body, neck and head, raised wing, legs, tail.
  c.Polygon(S({{30, 30}, {42, 26}, {62, 27}, {72, 32}, {70, 40}, {58, 43}, {40, 43}, {30, 40}}), red);
  c.Polygon(S({{32, 33}, {26, 24}, {22, 17}, {26, 15}, {31, 22}, {38, 30}}), red);
  c.Polygon(S({{18, 12}, {24, 10}, {29, 13}, {28, 18}, {22, 20}, {15, 19}, {13, 16}, {19, 16}}), red);
  c.Polygon(S({{26, 10}, {28, 5}, {30, 11}}), red);
  c.Polygon(S({{42, 27}, {40, 12}, {46, 16}, {48, 8}, {53, 14}, {57, 7}, {60, 14}, {66, 10}, {64, 20}, {60, 28}}), red);
  c.Band({36 * sx, 40 * sy}, {30 * sx, 52 * sy}, 4 * sx, red);
  c.Band({46 * sx, 42 * sy}, {44 * sx, 54 * sy}, 4 * sx, red);
  c.Band({60 * sx, 41 * sy}, {64 * sx, 53 * sy}, 4 * sx, red);
  c.Band({68 * sx, 38 * sy}, {76 * sx, 50 * sy}, 4 * sx, red);
  c.Band({70 * sx, 33 * sy}, {82 * sx, 30 * sy}, 3.5 * sx, red);
  c.Band({82 * sx, 30 * sy}, {86 * sx, 20 * sy}, 3 * sx, red);
  c.Polygon(S({{83, 19}, {89, 14}, {90, 22}}), red);
}

void India(FlagCanvas& c) {
  const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, r = h / 7;
  Horizontal3(c, Hex(0xFF9933), kWhite, Hex(0x138808));
  const Rgb navy = Hex(0x000080);
  c.Paint(
      [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        // A ring between 0.8r and r; the white of the middle stripe stays visible inside it.
        return d <= r && d >= r * 0.8;
      },
      navy);
  c.Circle(cx, cy, r * 0.2, navy);
  for (int i = 0; i < 24; ++i) {
    const double a = i * kPi / 12;
    // Spokes stand 15 degrees apart and end at 0.85r, inside the ring, so no gap shows. Their 0.6
    // pixel thickness doesn't grow with the canvas.
    c.Band({cx, cy}, {cx + r * 0.85 * std::cos(a), cy + r * 0.85 * std::sin(a)}, 0.6, navy);
  }
}

void Croatia(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  Horizontal3(c, Hex(0xFF0000), kWhite, Hex(0x171796));
  const double sw = h * 0.3, top = h * 0.28, cell = sw / 5;
  const std::vector<Pt> outline = Shield(w / 2, top, sw, h * 0.42);
  // One pixel larger on each side and at the top and tip, so a thin white edge separates the red
  // squares from the red stripe.
  c.Polygon(Shield(w / 2, top - 1, sw + 2, h * 0.42 + 2), kWhite);
  c.Paint(
      [&](double x, double y) {
        if (!InsidePolygon(outline, x, y)) return false;
        // Squares are counted from the shield's top left corner, five across. An even sum of
        // column and row is red, so the corner square (0, 0) is red and its neighbours keep the
        // white below.
        const int col = static_cast<int>(std::floor((x - (w / 2 - sw / 2)) / cell));
        const int row = static_cast<int>(std::floor((y - top) / cell));
        return (col + row) % 2 == 0;
      },
      Hex(0xFF0000));
  // The crown of five small blue shields above.
  for (int i = 0; i < 5; ++i)
    c.Polygon(Shield(w / 2 - sw / 2 + cell * (i + 0.5), top - cell * 1.2, cell * 0.9, cell), Hex(0x2F72BA));
}

void Slovakia(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  Horizontal3(c, kWhite, Hex(0x0B4EA2), Hex(0xEE1C25));
  const double cx = w * 0.34, top = h * 0.2, sw = h * 0.36, sh = h * 0.58;
  c.Polygon(Shield(cx, top - 1.2, sw + 2.4, sh + 2.4), kWhite);
  const std::vector<Pt> inner = Shield(cx, top, sw, sh);
  c.Polygon(inner, Hex(0xEE1C25));
  // Three blue hills along the bottom, the middle one higher.
  c.Paint(
      [&](double x, double y) {
        if (!InsidePolygon(inner, x, y)) return false;
        const double base = top + sh * 0.78;
        // The hills are three circles and a filled base. The side circles are smaller and their
        // centres 0.08sh lower, so the middle hill stands out; all samples below base + 0.06sh are
        // blue, which fills the gaps. The shield test above trims the whole to the outline.
        return std::hypot(x - cx, y - base) < sw * 0.22 || std::hypot(x - cx + sw * 0.3, y - base - sh * 0.08) < sw * 0.2 ||
               std::hypot(x - cx - sw * 0.3, y - base - sh * 0.08) < sw * 0.2 || y > base + sh * 0.06;
      },
      Hex(0x0B4EA2));
  // The double cross.
  c.Rect(cx - sw * 0.05, top + sh * 0.12, cx + sw * 0.05, top + sh * 0.62, kWhite);
  // The upper bar is 0.4sw long and the lower one 0.56sw, both centred on the upright.
  c.Rect(cx - sw * 0.2, top + sh * 0.22, cx + sw * 0.2, top + sh * 0.29, kWhite);
  c.Rect(cx - sw * 0.28, top + sh * 0.38, cx + sw * 0.28, top + sh * 0.45, kWhite);
}

void Albania(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  c.Fill(Hex(0xE41E20));
  // A double-headed eagle: one half, mirrored.
  const std::vector<Pt> half = {{0, 12}, {3, 9},   {4, 4},   {8, 2},   {11, 3},  {8, 5},   {6, 7},   {5, 11},
                                {9, 9},  {15, 5},  {23, 3},  {21, 8},  {25, 9},  {21, 13}, {24, 16}, {19, 18},
                                {21, 22}, {14, 23}, {8, 25}, {7, 29},  {10, 34}, {6, 33},  {4, 38},  {0, 42}};
  std::vector<Pt> eagle;
  // The half eagle is drawn in units of 1/54 of the height, with x measured from the middle line.
  // Its lowest point, y = 42, lands at 0.12h + 42h / 54, about 0.9h.
  const double s = h / 54, cx = w / 2, top = h * 0.12;
  for (const Pt& p : half) eagle.push_back({cx + p.x * s, top + p.y * s});
  // The mirrored half is added backwards, from the tail up to the heads, so both halves form one
  // closed outline. The points on the middle line appear twice, which adds only edges of no
  // length.
  for (auto it = half.rbegin(); it != half.rend(); ++it) eagle.push_back({cx - it->x * s, top + it->y * s});
  c.Polygon(eagle, kBlack);
}

void Serbia(FlagCanvas& c) {
  const double w = c.width(), h = c.height();
  Horizontal3(c, Hex(0xC6363C), Hex(0x0C4076), kWhite);
  const double cx = w * 0.34, top = h * 0.24, sw = h * 0.3, sh = h * 0.42;
  // A slightly larger gold shield, 1.2 pixels beyond the red one at the sides and the top, serves
  // as its rim.
  c.Polygon(Shield(cx, top - 1.2, sw + 2.4, sh + 2.4), Hex(0xEDB92E));
  c.Polygon(Shield(cx, top, sw, sh), Hex(0xC6363C));
  c.Rect(cx - sw * 0.08, top + sh * 0.1, cx + sw * 0.08, top + sh * 0.85, kWhite);
  c.Rect(cx - sw * 0.4, top + sh * 0.32, cx + sw * 0.4, top + sh * 0.46, kWhite);
  // A small gold crown above the shield.
  c.Polygon({{cx - sw * 0.35, top - 1.5}, {cx + sw * 0.35, top - 1.5}, {cx + sw * 0.4, top - h * 0.1},
             {cx + sw * 0.15, top - h * 0.05}, {cx, top - h * 0.12}, {cx - sw * 0.15, top - h * 0.05},
             {cx - sw * 0.4, top - h * 0.1}},
            Hex(0xEDB92E));
}

void Thailand(FlagCanvas& c) {
  // Here h is a sixth of the height. White covers sixths 1 to 5 and blue then covers 2 to 4,
  // leaving stripes in the proportion 1:1:2:1:1.
  const double w = c.width(), h = c.height() / 6.0;
  c.Fill(Hex(0xA51931));
  c.Rect(0, h, w, 5 * h, kWhite);
  c.Rect(0, 2 * h, w, 4 * h, Hex(0x2D2A4A));
}

void Turkey(FlagCanvas& c) {
  const double h = c.height(), cy = h / 2;
  const Rgb red = Hex(0xE30A17);
  c.Fill(red);
  c.Circle(h * 0.5, cy, h * 0.25, kWhite);
  // The red disc cuts the crescent out of the white one. Its right edge, at 0.7625h, passes the
  // white edge at 0.75h, so the crescent opens to the right; on the left 0.1125h of white remains.
  c.Circle(h * 0.5 + h * 0.0625, cy, h * 0.2, red);
  c.Star(h * 0.86, cy, h * 0.125, h * 0.125 * 0.382, 5, -90, kWhite);
}

void Taiwan(FlagCanvas& c) {
  const double w = c.width(), h = c.height(), cx = w / 4, cy = h / 4;
  const Rgb blue = Hex(0x000095);
  c.Fill(Hex(0xFE0000));
  c.Rect(0, 0, w / 2, h / 2, blue);
  c.Star(cx, cy, h * 0.19, h * 0.105, 12, 0, kWhite);
  // Covers the middle of the star, so that the smaller white disc painted next is set off from the
  // rays by a blue ring 0.015h wide.
  c.Circle(cx, cy, h * 0.1, blue);
  c.Circle(cx, cy, h * 0.085, kWhite);
}

// Keys are matched exactly, capitals included, against the language name given to DrawFlag. Simple
// flags are written in place as lambdas, and the rest name a function above.
const std::map<std::string, Design>& Designs() {
  static const std::map<std::string, Design> designs = {
      {"English", UnitedKingdom},
      {"French", [](FlagCanvas& c) { Vertical3(c, Hex(0x0055A4), kWhite, Hex(0xEF4135)); }},
      {"Spanish", Spain},
      {"Italian", [](FlagCanvas& c) { Vertical3(c, Hex(0x009246), kWhite, Hex(0xCE2B37)); }},
      {"German", [](FlagCanvas& c) { Horizontal3(c, kBlack, Hex(0xDD0000), Hex(0xFFCE00)); }},
      {"Korean", Korea},
      {"Chinese", China},
      {"Japanese",
       [](FlagCanvas& c) {
         c.Fill(kWhite);
         c.Circle(c.width() / 2.0, c.height() / 2.0, c.height() * 0.3, Hex(0xBC002D));
       }},
      {"Russian", [](FlagCanvas& c) { Horizontal3(c, kWhite, Hex(0x0039A6), Hex(0xD52B1E)); }},
      {"Portuguese", Portugal},
      {"Polish", [](FlagCanvas& c) { Horizontal2(c, kWhite, Hex(0xDC143C)); }},
      {"Bengali",
       [](FlagCanvas& c) {
         c.Fill(Hex(0x006A4E));
         c.Circle(c.width() * 0.45, c.height() / 2.0, c.width() * 0.2, Hex(0xF42A41));
       }},
      {"Bosnian", Bosnia},
      {"Catalan", Catalonia},
      {"Czech", Czechia},
      {"Welsh", Wales},
      {"Danish", [](FlagCanvas& c) { NordicCross(c, Hex(0xC8102E), kWhite, 12 / 37.0, 16 / 37.0, 12 / 28.0, 16 / 28.0); }},
      {"Finnish", [](FlagCanvas& c) { NordicCross(c, kWhite, Hex(0x002F6C), 5 / 18.0, 8 / 18.0, 4 / 11.0, 7 / 11.0); }},
      {"Hindi", India},
      {"Croatian", Croatia},
      {"Hungarian", [](FlagCanvas& c) { Horizontal3(c, Hex(0xCE2939), kWhite, Hex(0x477050)); }},
      {"Indonesian", [](FlagCanvas& c) { Horizontal2(c, Hex(0xFF0000), kWhite); }},
      {"Dutch", [](FlagCanvas& c) { Horizontal3(c, Hex(0xAE1C28), kWhite, Hex(0x21468B)); }},
      {"Slovak", Slovakia},
      {"Albanian", Albania},
      {"Serbian", Serbia},
      {"Swedish", [](FlagCanvas& c) { NordicCross(c, Hex(0x006AA7), Hex(0xFECC02), 5 / 16.0, 7 / 16.0, 4 / 10.0, 6 / 10.0); }},
      {"Thai", Thailand},
      {"Turkish", Turkey},
      {"Vietnamese",
       [](FlagCanvas& c) {
         c.Fill(Hex(0xDA251D));
         const double r = c.height() * 0.3;
         // The centre is lowered by a tenth of the radius because the upper tip reaches a full r
         // while the lower tips reach only about 0.81r; the shift centres the star by its height.
         c.Star(c.width() / 2.0, c.height() / 2.0 + r * 0.1, r, r * 0.382, 5, 0, Hex(0xFFFF00));
       }},
      {"ChineseTW", Taiwan},
  };
  return designs;
}

/// Languages spoken across many nations get a badge with their own name.
const std::map<std::string, Rgb>& Badges() {
  static const std::map<std::string, Rgb> badges = {
      {"Swahili", Hex(0x1B8A5A)},
      {"Tamil", Hex(0xC4472B)},
      {"Arabic", Hex(0x0B6E4F)},
  };
  return badges;
}

}  // namespace

void DrawBadge(FlagCanvas& c, Rgb background, const std::string& label, const std::string& languageTag,
               const TextPainter& text) {
  const double w = c.width(), h = c.height(), r = h * 0.22;
  c.Paint([=](double x, double y) { return InsideRoundedRect(0, 0, w, h, r, x, y); }, background);
  c.Paint([=](double x, double y) { return InsideRoundedRect(0, h * 0.78, w, h, r, x, y) && y >= h * 0.78; },
          Hex(0x000000), 0.18);
  // Tries sizes from 42% of the height downwards until the label leaves 10 pixels of the width
  // free. Size 8 is drawn even if too wide, and Blit crops it. On a canvas under 20 high the first
  // size is already below 8 (19 * 0.42 is cut to 7), so the badge stays without text.
  for (int size = static_cast<int>(h * 0.42); size >= 8; --size) {
    const std::shared_ptr<const qe::Image> glyphs = text(label, size, languageTag);
    // With no glyphs to draw, the badge is left as plain colour, and DrawFlag still reports
    // success.
    if (!glyphs || glyphs->Empty()) return;
    if (glyphs->width <= w - 10 || size == 8) {
      // Centred across the width, but within the upper 90% of the height: for h = 64 and glyphs 20
      // high, the top is at 18 instead of 22.
      c.Blit(*glyphs, static_cast<int>((w - glyphs->width) / 2), static_cast<int>((h * 0.9 - glyphs->height) / 2),
             kWhite);
      return;
    }
  }
}

bool DrawFlag(const std::string& language, const std::string& nativeName, const std::string& languageTag,
              FlagCanvas& c, const TextPainter& text) {
  if (auto badge = Badges().find(language); badge != Badges().end()) {
    DrawBadge(c, badge->second, nativeName, languageTag, text);
    return true;
  }
  auto design = Designs().find(language);
  // Nothing has been painted at this point, so false leaves the canvas as it was.
  if (design == Designs().end()) return false;
  design->second(c);
  // Comes after the design so that no shape covers the frame. Badges return earlier and get none.
  c.Frame(Hex(0x000000), 0.18);
  return true;
}

}  // namespace flags
