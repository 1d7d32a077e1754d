// Draws the game's icon: the board's centre ball inside three turning rings, with
// numbered-dot colours on the rings, on the board's night-blue background. Sizes are
// the ones a web app manifest and a favicon need; the maskable one keeps its drawing
// inside the central safe circle (80 % of the side) that a launcher may cut to.
//   draw-app-icon [--out DIR]   (default: app/web/icons of the source tree)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/png_writer.h"
#include "tools/flags/flag_canvas.h"

namespace {

using flags::FlagCanvas;
using flags::Hex;
using flags::Rgb;


void Ring(FlagCanvas& c, double cx, double cy, double r, double w, Rgb color) {
  c.Paint([=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) <= w / 2; }, color);
}

/// The emblem in a square of side `s` whose drawing fills `scale` of it.
void Emblem(FlagCanvas& c, double s, double scale) {
  const double cx = s / 2, cy = s / 2, u = s * scale / 256;  // drawn on a 256 grid
  const Rgb ringColors[] = {Hex(0x4DABF7), Hex(0x9775FA), Hex(0x38D9A9)};
  const Rgb dotColors[] = {Hex(0xFF6B6B), Hex(0xFFD43B), Hex(0xF783AC)};
  const double radii[] = {104, 76, 48};
  const double angles[] = {-0.35, 2.1, 4.0};
  for (int i = 0; i < 3; ++i) {
    Ring(c, cx, cy, radii[i] * u, 9 * u, ringColors[i]);
    const double a = angles[i];
    c.Circle(cx + radii[i] * u * std::cos(a), cy + radii[i] * u * std::sin(a), 15 * u, dotColors[i]);
  }
  c.Circle(cx, cy, 24 * u, Hex(0xFFFFFF));
  // The shot's path: a dot rising from below towards the outer ring.
  c.Circle(cx, cy + 124 * u, 9 * u, Hex(0x8CE99A));
}

struct Output {
  const char* file;
  int size;
  bool maskable;  ///< full-bleed background, drawing inside the safe circle
};

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = std::filesystem::path(QN_SOURCE_DIR) / "app/web/icons";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: draw-app-icon [--out DIR]\n");
      return a == "--help" ? 0 : 1;
    }
  }
  std::filesystem::create_directories(out);
  const Output outputs[] = {
      {"icon-192.png", 192, false}, {"icon-512.png", 512, false}, {"icon-maskable-512.png", 512, true},
      {"favicon-48.png", 48, false}};
  int failures = 0;
  for (const Output& o : outputs) {
    FlagCanvas c(o.size, o.size);
    const double s = o.size;
    if (o.maskable) {
      c.Fill(Hex(0x1E2235));
      Emblem(c, s, 0.66);
    } else {
      c.Paint([s](double x, double y) { return flags::InsideRoundedRect(0, 0, s, s, s * 0.22, x, y); }, Hex(0x1E2235));
      Emblem(c, s, 0.86);
    }
    if (!qe::WritePng(c.image(), (out / o.file).string())) ++failures;
  }
  std::printf("%d icons in %s\n", static_cast<int>(std::size(outputs)) - failures, out.string().c_str());
  return failures == 0 ? 0 : 1;
}
