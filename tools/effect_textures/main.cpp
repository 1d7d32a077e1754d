// Draws the two textures of the blending effect into content/Textures:
// blend_overlay.png — soft frosted bands whose alpha rises towards the screen's edges, so
// the board in the middle stays clear; blend_normal.png — the normals of concentric
// ripples, which bend the frame like rain on glass.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/image.h"
#include "engine/render/png_writer.h"

namespace {

constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f));
}

qe::Image Overlay() {
  qe::Image img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
      const float edge = std::fmax(std::fabs(u), std::fabs(v));
      const float bands = 0.5f + 0.5f * std::sin((u + v) * 6 * kPi);
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = Byte(0.75f + 0.2f * bands);
      p[1] = Byte(0.85f + 0.1f * bands);
      p[2] = Byte(1.0f);
      p[3] = Byte((edge - 0.45f) * 1.6f + 0.15f * bands);
    }
  return img;
}

qe::Image Normals() {
  qe::Image img(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) / kSize - 0.5f, v = (y + 0.5f) / kSize - 0.5f;
      const float r = std::sqrt(u * u + v * v) + 1e-6f;
      // Height h = cos(r * 14π); the normal leans along -dh/dr, outwards from the centre.
      const float slope = std::sin(r * 14 * kPi) * 0.8f;
      const float nx = slope * u / r, ny = slope * v / r;
      const float nz = std::sqrt(std::fmax(0.0f, 1 - nx * nx - ny * ny));
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = Byte(nx * 0.5f + 0.5f);
      p[1] = Byte(ny * 0.5f + 0.5f);
      p[2] = Byte(nz * 0.5f + 0.5f);
      p[3] = 255;
    }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(QN_SOURCE_DIR) / "content" / "Textures";
  std::filesystem::create_directories(dir);
  bool ok = qe::WritePng(Overlay(), (dir / "blend_overlay.png").string());
  ok = qe::WritePng(Normals(), (dir / "blend_normal.png").string()) && ok;
  std::printf("%s %s\n", ok ? "wrote" : "failed to write", dir.string().c_str());
  return ok ? 0 : 1;
}
