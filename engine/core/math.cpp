#include "engine/core/math.h"

#include <algorithm>

#include <fmt/format.h>

namespace qe {

std::string Vec3::ToString() const { return fmt::format("({:.1f}, {:.1f}, {:.1f})", x, y, z); }

std::string Color::ToHex() const {
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

float NormalizeAngle(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 360.f) a -= 360.f;  // fmod of a tiny negative can round up to 360
  return a;
}

}  // namespace qe
