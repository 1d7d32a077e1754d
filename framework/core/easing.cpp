/*
 * Turns an ease type, two endpoints and a time into a blended value. The compound types first look
 * for a usable custom curve, whose clamped output becomes one blend factor for all components;
 * without one, Get runs the scalar equation on each component separately. Float calls the equation
 * directly, int32 borrows the float path and truncates, and DoubleColor is eased as two colours.
 * No state is kept between calls, so a result depends only on the arguments and on what the curve
 * returns.
 */
#include "framework/core/easing.h"

#include <cmath>
#include <limits>

#include "framework/core/easing_equation.h"

namespace LumoraEngine::Interpolations {
namespace {

/// Curve values outside [0, 1] are clamped; a NaN from a broken curve counts as 0.
float Clamp01(float k) { return k > 0.f ? (k < 1.f ? k : 1.f) : 0.f; }

/// Straight interpolation by k in [0, 1], landing exactly on b at k = 1.
float Lerp(float a, float b, float k) { return k >= 1.f ? b : a + (b - a) * k; }

/// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
std::int32_t ToInt32(float v) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it, so it is
  // caught first.
  if (std::isnan(v)) return 0;
  // 2147483648 is 2^31, one past the largest int32. That largest value has no exact float and
  // rounds up to 2^31, hence >= here; -2^31 is exact and fits, hence a strict < on the next line.
  if (v >= 2147483648.f) return std::numeric_limits<std::int32_t>::max();
  if (v < -2147483648.f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Both endpoints pass through float, so magnitudes above 2^24 can be rounded even at k = 1:
// 16777217 arrives as 16777216. Fractions are dropped toward zero, so 0 to 10 at k = 0.59 gives 5,
// and 0 to -10 gives -5.
std::int32_t LerpInt(std::int32_t a, std::int32_t b, float k) {
  return ToInt32(Lerp(static_cast<float>(a), static_cast<float>(b), k));
}

// False for Custom with an empty curve, which sends the compound types to Get, where the equation
// treats Custom as linear.
bool HasCurve(EaseTypes type, const MotionCurve& motion) { return type == EaseTypes::Custom && motion; }

}  // namespace

// ---- Per value type -------------------------------------------------------------------

float Easing::EaseValue(EaseTypes type, float from, float to, float time, const MotionCurve& motion) {
  // With no curve, a Custom float is `to` at every time, even at 0; int32 inherits this through
  // its own overload.
  if (type == EaseTypes::Custom) return motion ? Lerp(from, to, Clamp01(motion(time))) : to;
  return Equation(type, from, to, time);
}

std::int32_t Easing::EaseValue(EaseTypes type, std::int32_t from, std::int32_t to, float time,
                               const MotionCurve& motion) {
  // Truncation holds each whole number until the next is reached: 0 to 3, linear at time 0.5, is
  // 1.5 and gives 1.
  return ToInt32(EaseValue(type, static_cast<float>(from), static_cast<float>(to), time, motion));
}

Vector2 Easing::EaseValue(EaseTypes type, const Vector2& from, const Vector2& to, float time, const MotionCurve& motion) {
  if (HasCurve(type, motion)) {
    // The curve is sampled once and k shared, so the components stay in step even if the curve is
    // costly or has state. It receives the time unclamped; only its result is limited.
    const float k = Clamp01(motion(time));
    return {Lerp(from.x, to.x, k), Lerp(from.y, to.y, k)};
  }
  return Get(type, from, to, time);
}

Vector3 Easing::EaseValue(EaseTypes type, const Vector3& from, const Vector3& to, float time, const MotionCurve& motion) {
  if (HasCurve(type, motion)) {
    const float k = Clamp01(motion(time));
    return {Lerp(from.x, to.x, k), Lerp(from.y, to.y, k), Lerp(from.z, to.z, k)};
  }
  return Get(type, from, to, time);
}

Vector4 Easing::EaseValue(EaseTypes type, const Vector4& from, const Vector4& to, float time, const MotionCurve& motion) {
  if (HasCurve(type, motion)) {
    const float k = Clamp01(motion(time));
    return {Lerp(from.x, to.x, k), Lerp(from.y, to.y, k), Lerp(from.z, to.z, k), Lerp(from.w, to.w, k)};
  }
  return Get(type, from, to, time);
}

Color Easing::EaseValue(EaseTypes type, const Color& from, const Color& to, float time, const MotionCurve& motion) {
  if (HasCurve(type, motion)) {
    const float k = Clamp01(motion(time));
    return {Lerp(from.r, to.r, k), Lerp(from.g, to.g, k), Lerp(from.b, to.b, k), Lerp(from.a, to.a, k)};
  }
  return Get(type, from, to, time);
}

Rect Easing::EaseValue(EaseTypes type, const Rect& from, const Rect& to, float time, const MotionCurve& motion) {
  if (HasCurve(type, motion)) {
    const float k = Clamp01(motion(time));
    return {Lerp(from.x, to.x, k), Lerp(from.y, to.y, k), Lerp(from.width, to.width, k),
            Lerp(from.height, to.height, k)};
  }
  return Get(type, from, to, time);
}

RectOffset Easing::EaseValue(EaseTypes type, const RectOffset& from, const RectOffset& to, float time,
                             const MotionCurve& motion) {
  if (HasCurve(type, motion)) {
    const float k = Clamp01(motion(time));
    return {LerpInt(from.left, to.left, k), LerpInt(from.right, to.right, k), LerpInt(from.top, to.top, k),
            LerpInt(from.bottom, to.bottom, k)};
  }
  return Get(type, from, to, time);
}

DoubleColor Easing::EaseValue(EaseTypes type, const DoubleColor& from, const DoubleColor& to, float time,
                              const MotionCurve& motion) {
  // Each colour is eased by its own call, so a custom curve is sampled twice per value, for the
  // first colour and then for the second.
  return {EaseValue(type, from.first, to.first, time, motion), EaseValue(type, from.second, to.second, time, motion)};
}

Quaternion Easing::EaseValue(EaseTypes type, const Quaternion& from, const Quaternion& to, float time,
                             const MotionCurve& motion, RotationModes mode) {
  // `mode` matters only on this path; a custom curve uses the blend below whatever the mode.
  if (!HasCurve(type, motion)) return Get(type, from, to, time, mode);
  // Normalised linear interpolation along the shorter arc.
  const float k = Clamp01(motion(time));
  const float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  // q and -q are the same rotation. A negative dot product means `to` lies on the far side, so its
  // negation is blended instead; at k = 1 the result may then be -to, which still turns the same
  // way.
  const float sign = dot < 0.f ? -1.f : 1.f;
  const Quaternion q{from.x + (sign * to.x - from.x) * k, from.y + (sign * to.y - from.y) * k,
                     from.z + (sign * to.z - from.z) * k, from.w + (sign * to.w - from.w) * k};
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Two zero quaternions have no direction to normalise. The negated test also catches a NaN
  // length, which `len <= 0` would let through to the divisions.
  if (!(len > 0.f)) return Quaternion::Identity();
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

// ---- Per component --------------------------------------------------------------------

Vector2 Easing::Get(EaseTypes type, const Vector2& from, const Vector2& to, float t) {
  return {Equation(type, from.x, to.x, t), Equation(type, from.y, to.y, t)};
}

Vector3 Easing::Get(EaseTypes type, const Vector3& from, const Vector3& to, float t) {
  return {Equation(type, from.x, to.x, t), Equation(type, from.y, to.y, t), Equation(type, from.z, to.z, t)};
}

Vector4 Easing::Get(EaseTypes type, const Vector4& from, const Vector4& to, float t) {
  return {Equation(type, from.x, to.x, t), Equation(type, from.y, to.y, t), Equation(type, from.z, to.z, t),
          Equation(type, from.w, to.w, t)};
}

Color Easing::Get(EaseTypes type, const Color& from, const Color& to, float t) {
  return {Equation(type, from.r, to.r, t), Equation(type, from.g, to.g, t), Equation(type, from.b, to.b, t),
          Equation(type, from.a, to.a, t)};
}

Rect Easing::Get(EaseTypes type, const Rect& from, const Rect& to, float t) {
  return {Equation(type, from.x, to.x, t), Equation(type, from.y, to.y, t), Equation(type, from.width, to.width, t),
          Equation(type, from.height, to.height, t)};
}

RectOffset Easing::Get(EaseTypes type, const RectOffset& from, const RectOffset& to, float t) {
  auto edge = [&](std::int32_t a, std::int32_t b) {
    return ToInt32(Equation(type, static_cast<float>(a), static_cast<float>(b), t));
  };
  return {edge(from.left, to.left), edge(from.right, to.right), edge(from.top, to.top), edge(from.bottom, to.bottom)};
}

Quaternion Easing::Get(EaseTypes type, const Quaternion& from, const Quaternion& to, float t, RotationModes mode) {
  if (mode == RotationModes::Fast) {
    // Lengths shrink between the ends: (0,0,0,1) to (0,0,1,0), linear at 0.5, gives (0,0,0.5,0.5),
    // about 0.71 long.
    return {Equation(type, from.x, to.x, t), Equation(type, from.y, to.y, t), Equation(type, from.z, to.z, t),
            Equation(type, from.w, to.w, t)};
  }
  // Angles are eased as plain numbers, so 350 to 10 degrees on one axis runs down through 180
  // instead of crossing 0. Even at t >= 1 the result is rebuilt from the angles of `to`, not
  // copied from it.
  const Vector3 a = from.EulerAngles();
  const Vector3 b = to.EulerAngles();
  return Quaternion::Euler({Equation(type, a.x, b.x, t), Equation(type, a.y, b.y, t), Equation(type, a.z, b.z, t)});
}

// ---- The scalar equation --------------------------------------------------------------

float Easing::Equation(EaseTypes type, float from, float to, float time) {
  return easing_equation::Equation(type, from, to, time);
}

}  // namespace LumoraEngine::Interpolations
