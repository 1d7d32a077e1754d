#pragma once
// Plain value types the framework animates. They mirror the engine's own records
// field for field, so converting between the two is a member-wise copy.
#include <cmath>
#include <cstdint>

namespace LumoraEngine {

struct Vector2 {
  float x = 0.f, y = 0.f;
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0.f, y = 0.f, z = 0.f;
  bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
  bool operator==(const Vector4&) const = default;
};

struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
  bool operator==(const Color&) const = default;
};

/// Axis-aligned rectangle: corner (x, y) and size.
struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  bool operator==(const Rect&) const = default;
};

/// Insets of the four edges of a UI box, in whole pixels.
struct RectOffset {
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
};

/// Rotation as a quaternion. The zero value (all components 0) is the blank value of a
/// fresh record, not a rotation; use Identity() for "no rotation".
struct Quaternion {
  float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
  bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion Identity() { return {0.f, 0.f, 0.f, 1.f}; }

  /// Rotation by Euler angles in degrees, applied about z first, then x, then y.
  static Quaternion Euler(const Vector3& degrees) {
    constexpr double kHalfRad = 3.14159265358979323846 / 360.0;
    const double cx = std::cos(degrees.x * kHalfRad), sx = std::sin(degrees.x * kHalfRad);
    const double cy = std::cos(degrees.y * kHalfRad), sy = std::sin(degrees.y * kHalfRad);
    const double cz = std::cos(degrees.z * kHalfRad), sz = std::sin(degrees.z * kHalfRad);
    return {static_cast<float>(sx * cy * cz + cx * sy * sz), static_cast<float>(cx * sy * cz - sx * cy * sz),
            static_cast<float>(cx * cy * sz - sx * sy * cz), static_cast<float>(cx * cy * cz + sx * sy * sz)};
  }

  /// Inverse of Euler: each angle in degrees in [0, 360). The quaternion is normalised
  /// first; the zero quaternion gives (0, 0, 0).
  Vector3 EulerAngles() const {
    const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(len > 0.0)) return {};
    const double qx = x / len, qy = y / len, qz = z / len, qw = w / len;
    constexpr double kDeg = 180.0 / 3.14159265358979323846;
    const double sinX = 2.0 * (qw * qx - qy * qz);
    double ax, ay, az;
    if (std::abs(sinX) > 0.9999995) {
      // Looking straight up or down: y and z turn about the same axis; keep it all in y.
      ax = std::copysign(90.0, sinX);
      const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz), m01 = 2.0 * (qx * qy - qw * qz);
      ay = std::atan2(sinX > 0 ? m01 : -m01, m00) * kDeg;
      az = 0.0;
    } else {
      ax = std::asin(sinX) * kDeg;
      ay = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy)) * kDeg;
      az = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz)) * kDeg;
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
  }

 private:
  static float WrapDegrees(double a) {
    double r = std::fmod(a, 360.0);
    if (r < 0.0) r += 360.0;
    const float f = static_cast<float>(r);
    return f >= 360.f ? 0.f : f;
  }
};

}  // namespace LumoraEngine
