/*
 * Does componentwise float arithmetic for points and colours by value: the operators return new
 * values, and the compound assignments change their left side. Nothing here clamps a result or
 * guards a division, so ranges and zero divisors are for the caller to check. A Vec2 turns into a
 * Vec3 implicitly but not the other way, which decides the overload a mixed call picks.
 */
#pragma once
// Small value types of the engine: 2D/3D vectors, colours and angle helpers.
#include <cmath>
#include <cstdint>
#include <string>

namespace qe {

constexpr float kPi = 3.14159265358979323846f;
// Angles are held in degrees, so they need this factor before std::sin or std::cos, which take
// radians.
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison: two results that differ only by rounding are unequal, and a NaN component
  // makes a vector unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Deliberately usable as an implicit conversion: Vec3 + Vec2 compiles and leaves z as it was,
  // while Vec2 + Vec3 does not compile; xy() is the explicit way back.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  /// "(x, y, z)" with one decimal, the usual bracketed form used in log lines.
  std::string ToString() const;
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
// Also taken when just one argument is a Vec3; the other gets z = 0, so a difference in depth
// counts towards the distance.
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// t is not clamped: Lerp(2.f, 6.f, 0.25f) is 3 and t = 1.5 runs on to 8. With an integer T the
// result is cut to a whole number.
template <typename T>
constexpr T Lerp(T a, T b, float t) { return a + (b - a) * t; }

/// Colour with float channels in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Channels may go negative here, which Lerp relies on when a colour fades towards a darker one.
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Alpha is scaled too; follow with WithAlpha to dim a colour and keep its opacity.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// From 0xRRGGBB.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits above the lowest
    // 24 are masked off.
    return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
  }
  /// "#RRGGBB" (alpha left out), as the driver prints colours.
  std::string ToHex() const;
};

/// Wraps an angle in degrees into [0, 360).
float NormalizeAngle(float degrees);

}  // namespace qe
