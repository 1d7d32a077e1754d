#include "tools/render_demo/board_picture.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/camera_projection.h"

namespace qe::demo {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

const RColor kPalette[] = {RColor::FromBytes(0xE8, 0x4A, 0x5F), RColor::FromBytes(0xFF, 0x84, 0x7C),
                           RColor::FromBytes(0xFE, 0xCE, 0xA8), RColor::FromBytes(0x99, 0xB8, 0x98),
                           RColor::FromBytes(0x2A, 0x9D, 0x8F), RColor::FromBytes(0x45, 0x7B, 0x9D)};

/// A small checker picture standing in for a sprite or a text run.
const Image& Checker() {
  static const Image image = [] {
    Image img(8, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        std::uint8_t* p = img.Pixel(x, y);
        const bool on = (x + y) % 2 == 0;
        p[0] = p[1] = p[2] = 255;
        p[3] = on ? 255 : 90;
      }
    }
    return img;
  }();
  return image;
}

}  // namespace

void DrawBoard(Renderer& renderer, float seconds) {
  const PxSize size = renderer.Size();
  renderer.BeginFrame(RColor::FromBytes(0x1D, 0x23, 0x2F));
  // World units as the game uses them: the camera shows 20 units from bottom to top.
  const CameraProjection camera({0.0f, 0.0f}, 10.0f, size);
  renderer.PushTransform(camera.WorldToPixelTransform());

  // Four concentric rings made of line strips.
  std::vector<PxPoint> ring;
  for (int r = 0; r < 4; ++r) {
    const float radius = 1.6f + 1.1f * r;
    ring.clear();
    for (int i = 0; i < 96; ++i) {
      const float a = kTau * i / 96;
      ring.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    renderer.DrawLineStrip(ring, 0.06f, {1, 1, 1, 0.55f}, true);
  }
  // Sixty dots: fifteen on each ring, each ring turning its own way.
  std::vector<DiscInstance> dots;
  for (int i = 0; i < 60; ++i) {
    const int r = i / 15;
    const float radius = 1.6f + 1.1f * r;
    const float a = kTau * (i % 15) / 15 + seconds * (r % 2 ? -0.4f : 0.3f);
    dots.push_back({{radius * std::cos(a), radius * std::sin(a)}, 0.28f, kPalette[i % 6]});
  }
  renderer.DrawDiscs(dots);
  renderer.DrawDisc({0, 0}, 0.9f, kPalette[0]);  // the centre ball

  // An open strip (an aiming line) and a turned sprite.
  const PxPoint aim[] = {{0, -8.0f}, {0, -6.5f}, {0.6f, -6.0f}};
  renderer.DrawLineStrip(aim, 0.12f, kPalette[2], false);
  renderer.DrawImage(Checker(), {{3.5f, -7.0f}, 1.2f, 1.2f, 0.35f}, kPalette[5]);
  renderer.PopTransform();

  // Screen-space panels: a top bar with two buttons, a translucent bottom strip.
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  renderer.FillRect({0, h - h * 0.08f, w, h * 0.08f}, RColor::FromBytes(0x2B, 0x32, 0x40));
  renderer.FillRect({w * 0.04f, h * 0.935f, w * 0.18f, h * 0.05f}, kPalette[4]);
  renderer.FillRect({w * 0.78f, h * 0.935f, w * 0.18f, h * 0.05f}, kPalette[1]);
  renderer.FillRect({w * 0.1f, h * 0.03f, w * 0.8f, h * 0.06f}, {1, 1, 1, 0.15f});
  renderer.FillRect({w * 0.45f, h * 0.18f, w * 0.1f, w * 0.1f}, kPalette[3], 0.6f);
  // A clipped disc: only the part inside the bottom strip shows.
  renderer.PushClip({w * 0.1f, h * 0.03f, w * 0.8f, h * 0.06f});
  renderer.DrawDisc({w * 0.5f, h * 0.06f}, h * 0.05f, kPalette[0].WithAlpha(0.8f));
  renderer.PopClip();
}

}  // namespace qe::demo
