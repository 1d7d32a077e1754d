#pragma once
// The easing equations of the interpolation engine: Penner's curves, each an "In" base
// shape on normalised time, composed into In, Out, InOut and OutIn variants. All the
// arithmetic is in 32-bit floats so that every platform eases to the same bits.
#include <cstdint>
#include <functional>
#include <type_traits>

#include "framework/core/double_color.h"
#include "framework/core/ease_types.h"
#include "framework/core/value_types.h"

namespace LumoraEngine::Interpolations {

/// A key-framed curve: progress (normally 0..1) as a function of normalised time.
/// An empty function stands for "no curve".
using MotionCurve = std::function<float(float)>;

class Easing {
 public:
  /// Eased value between `from` (time <= 0) and `to` (time >= 1) for every value type the
  /// interpolation engine handles: float, int32, Vector2/3/4, Quaternion, Color, Rect,
  /// RectOffset and DoubleColor. Any other type gives its default value. `motion` is used
  /// by EaseTypes::Custom only, `rotationMode` by quaternions only. An ease type outside
  /// the enumeration eases linearly.
  template <typename T>
  static T Ease(EaseTypes type, const T& from, const T& to, float time, const MotionCurve& motion = {},
                RotationModes rotationMode = RotationModes::Around360) {
    if constexpr (std::is_same_v<T, Quaternion>) {
      return EaseValue(type, from, to, time, motion, rotationMode);
    } else if constexpr (IsEased<T>) {
      return EaseValue(type, from, to, time, motion);
    } else {
      return T{};
    }
  }

 private:
  template <typename T>
  static constexpr bool IsEased =
      std::is_same_v<T, float> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, Vector2> ||
      std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Color> ||
      std::is_same_v<T, Rect> || std::is_same_v<T, RectOffset> || std::is_same_v<T, DoubleColor>;

  // Per value type: Custom handling, then Get.
  static float EaseValue(EaseTypes type, float from, float to, float time, const MotionCurve& motion);
  static std::int32_t EaseValue(EaseTypes type, std::int32_t from, std::int32_t to, float time,
                                const MotionCurve& motion);
  static Vector2 EaseValue(EaseTypes type, const Vector2& from, const Vector2& to, float time, const MotionCurve& motion);
  static Vector3 EaseValue(EaseTypes type, const Vector3& from, const Vector3& to, float time, const MotionCurve& motion);
  static Vector4 EaseValue(EaseTypes type, const Vector4& from, const Vector4& to, float time, const MotionCurve& motion);
  static Color EaseValue(EaseTypes type, const Color& from, const Color& to, float time, const MotionCurve& motion);
  static Rect EaseValue(EaseTypes type, const Rect& from, const Rect& to, float time, const MotionCurve& motion);
  static RectOffset EaseValue(EaseTypes type, const RectOffset& from, const RectOffset& to, float time,
                              const MotionCurve& motion);
  static DoubleColor EaseValue(EaseTypes type, const DoubleColor& from, const DoubleColor& to, float time,
                               const MotionCurve& motion);
  static Quaternion EaseValue(EaseTypes type, const Quaternion& from, const Quaternion& to, float time,
                              const MotionCurve& motion, RotationModes mode);

  // Per value type: the equation applied to each component.
  static Vector2 Get(EaseTypes type, const Vector2& from, const Vector2& to, float t);
  static Vector3 Get(EaseTypes type, const Vector3& from, const Vector3& to, float t);
  static Vector4 Get(EaseTypes type, const Vector4& from, const Vector4& to, float t);
  static Color Get(EaseTypes type, const Color& from, const Color& to, float t);
  static Rect Get(EaseTypes type, const Rect& from, const Rect& to, float t);
  static RectOffset Get(EaseTypes type, const RectOffset& from, const RectOffset& to, float t);
  static Quaternion Get(EaseTypes type, const Quaternion& from, const Quaternion& to, float t, RotationModes mode);

  /// The scalar equation (easing_equation.h); exactly `from` at time <= 0 and exactly
  /// `to` at time >= 1.
  static float Equation(EaseTypes type, float from, float to, float time);
};

}  // namespace LumoraEngine::Interpolations
