// Draws the promoted apps' icons: a rounded tile in the app's colour with its emblem.
//   draw-promo-icons [--out DIR]   (default: content/promo/icons of the source tree)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/png_writer.h"
#include "tools/flags/flag_canvas.h"

namespace {

using flags::FlagCanvas;
using flags::Hex;
using flags::Pt;
using flags::Rgb;

// The emblems use fixed coordinates for a 256-pixel tile, so changing this alone would not scale
// them.
constexpr int kSize = 256;
constexpr double kPi = 3.14159265358979;

struct AppIcon {
  const char* file;
  Rgb back;
  std::function<void(FlagCanvas&)> emblem;
};

// Paints the points whose distance from the centre is within half of w from r: with r 92 and w 14,
// from 85 to 99.
void Ring(FlagCanvas& c, double cx, double cy, double r, double w, Rgb color) {
  c.Paint([=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) <= w / 2; }, color);
}

// Corners start at 30 degrees and follow every 60, so one points straight up and one straight
// down, with upright sides left and right.
std::vector<Pt> Hexagon(double cx, double cy, double r) {
  std::vector<Pt> v;
  for (int i = 0; i < 6; ++i) v.push_back({cx + r * std::cos(kPi / 3 * i + kPi / 6), cy + r * std::sin(kPi / 3 * i + kPi / 6)});
  return v;
}

// The list is built on the first call and shared afterwards, so the reference stays valid for
// main's loop and final count.
const std::vector<AppIcon>& Icons() {
  static const std::vector<AppIcon> icons = {
      {"orbit_stack.png", Hex(0x3B5BDB),
       [](FlagCanvas& c) {  // three rings around a ball, a dot on each
         Ring(c, 128, 128, 92, 14, Hex(0xFFFFFF));
         Ring(c, 128, 128, 62, 14, Hex(0xA5D8FF));
         c.Circle(128, 128, 28, Hex(0xFFD43B));
         c.Circle(128 + 92, 128, 15, Hex(0xFF6B6B));
         // An offset of 44 both ways is 44 * 1.414, about 62, from the centre, which puts this dot
         // on the inner ring.
         c.Circle(128 - 44, 128 - 44, 13, Hex(0x8CE99A));
       }},
      {"pixel_garden.png", Hex(0x2B8A3E),
       [](FlagCanvas& c) {  // a square flower on a stem
         c.Rect(122, 128, 134, 220, Hex(0xB2F2BB));
         c.Rect(134, 170, 170, 184, Hex(0xB2F2BB));
         // Four squares of side 44 sit 36 from the centre (128, 100), a quarter turn apart; the
         // first spans x 142 to 186. The yellow square reaches 148 and is painted last, over their
         // inner edges.
         for (int i = 0; i < 4; ++i) {
           const double a = kPi / 2 * i;
           c.Rect(128 + 36 * std::cos(a) - 22, 100 + 36 * std::sin(a) - 22, 128 + 36 * std::cos(a) + 22,
                  100 + 36 * std::sin(a) + 22, Hex(0xFFA8A8));
         }
         c.Rect(108, 80, 148, 120, Hex(0xFFE066));
       }},
      {"tide_runner.png", Hex(0x1098AD),
       [](FlagCanvas& c) {  // a sun over three waves
         c.Circle(170, 84, 34, Hex(0xFFE066));
         for (int k = 0; k < 3; ++k) {
           // Each wave is a band 16 high, 34 below the previous one and shifted by one radian, so
           // the crests do not line up.
           const double base = 140 + 34 * k;
           c.Paint([=](double x, double y) { return y >= base + 12 * std::sin(x / 22.0 + k) && y <= base + 16 + 12 * std::sin(x / 22.0 + k); },
                   k == 1 ? Hex(0xC5F6FA) : Hex(0xFFFFFF));
         }
       }},
      {"hex_merge.png", Hex(0x862E9C),
       [](FlagCanvas& c) {  // a honeycomb of three tiles
         // Centres 64 apart with tiles about 80 wide make the hexagons overlap, so their order
         // matters.
         c.Polygon(Hexagon(96, 100, 46), Hex(0xE599F7));
         c.Polygon(Hexagon(160, 100, 46), Hex(0xFFFFFF));
         c.Polygon(Hexagon(128, 156, 46), Hex(0xFCC2D7));
       }},
      {"star_hopper.png", Hex(0x212529),
       [](FlagCanvas& c) {  // a star with a hop trail of dots
         c.Star(150, 104, 62, 26, 5, 0, Hex(0xFFD43B));
         c.Circle(88, 170, 12, Hex(0xFFFFFF));
         c.Circle(62, 200, 9, Hex(0xADB5BD));
         c.Circle(42, 224, 6, Hex(0x868E96));
       }},
      {"knot_lines.png", Hex(0xE8590C),
       [](FlagCanvas& c) {  // two crossing bands with round ends
         c.Band({56, 72}, {200, 184}, 28, Hex(0xFFFFFF));
         c.Band({56, 184}, {200, 72}, 28, Hex(0xFFD8A8));
         // A radius of 14 is half the band's width, which makes the ends round.
         for (Pt p : {Pt{56, 72}, Pt{200, 184}}) c.Circle(p.x, p.y, 14, Hex(0xFFFFFF));
         for (Pt p : {Pt{56, 184}, Pt{200, 72}}) c.Circle(p.x, p.y, 14, Hex(0xFFD8A8));
       }},
  };
  return icons;
}

}  // namespace

int main(int argc, char** argv) {
  // QN_SOURCE_DIR has to be defined by the build as a string; --out replaces the whole path.
  std::filesystem::path out = std::filesystem::path(QN_SOURCE_DIR) / "content/promo/icons";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: draw-promo-icons [--out DIR]\n");
      // A lone --out without a folder also ends here, with 1.
      return a == "--help" ? 0 : 1;
    }
  }
  std::filesystem::create_directories(out);
  int failures = 0;
  for (const AppIcon& icon : Icons()) {
    FlagCanvas c(kSize, kSize);
    c.Fill(icon.back);
    icon.emblem(c);
    // Clipping comes last, so the rounded corners cut the background and the emblem alike.
    c.Clip([](double x, double y) { return flags::InsideRoundedRect(0, 0, kSize, kSize, 52, x, y); });
    const std::string path = (out / icon.file).string();
    // A failed icon is counted and the rest are still drawn; the exit code reports it at the end.
    if (!qe::WritePng(c.image(), path)) ++failures;
  }
  std::printf("%zu icons in %s\n", Icons().size() - failures, out.string().c_str());
  return failures == 0 ? 0 : 1;
}
