#pragma once
// The easing equations of the interpolation engine, by number. Scenes store these
// numbers, so the values must stay as they are.
#include <array>
#include <optional>
#include <string_view>

namespace LumoraEngine::Interpolations {

/// Linear and Custom, then ten families in the order In, Out, InOut, OutIn.
enum class EaseTypes : int {
  Linear = 0,
  Custom = 1,  ///< follows the caller's key-framed curve
  QuadIn, QuadOut, QuadInOut, QuadOutIn,
  CubicIn, CubicOut, CubicInOut, CubicOutIn,
  QuartIn, QuartOut, QuartInOut, QuartOutIn,
  QuintIn, QuintOut, QuintInOut, QuintOutIn,
  SineIn, SineOut, SineInOut, SineOutIn,
  ExpoIn, ExpoOut, ExpoInOut, ExpoOutIn,
  CircIn, CircOut, CircInOut, CircOutIn,
  ElasticIn, ElasticOut, ElasticInOut, ElasticOutIn,
  BackIn, BackOut, BackInOut, BackOutIn,
  BounceIn, BounceOut, BounceInOut, BounceOutIn,
};

inline constexpr int kEaseTypesCount = 42;

/// How quaternions are eased.
enum class RotationModes : int {
  Fast = 0,       ///< component by component, not normalised
  Around360 = 1,  ///< through Euler angles in [0, 360), so a turn may take the long way
};

inline constexpr std::array<const char*, kEaseTypesCount> kEaseTypesNames = {
    "Linear",       "Custom",       "QuadIn",      "QuadOut",      "QuadInOut",   "QuadOutIn",
    "CubicIn",      "CubicOut",     "CubicInOut",  "CubicOutIn",   "QuartIn",     "QuartOut",
    "QuartInOut",   "QuartOutIn",   "QuintIn",     "QuintOut",     "QuintInOut",  "QuintOutIn",
    "SineIn",       "SineOut",      "SineInOut",   "SineOutIn",    "ExpoIn",      "ExpoOut",
    "ExpoInOut",    "ExpoOutIn",    "CircIn",      "CircOut",      "CircInOut",   "CircOutIn",
    "ElasticIn",    "ElasticOut",   "ElasticInOut", "ElasticOutIn", "BackIn",     "BackOut",
    "BackInOut",    "BackOutIn",    "BounceIn",    "BounceOut",    "BounceInOut", "BounceOutIn",
};

/// The enumerator's name; "Unknown" for a value outside the enumeration.
constexpr const char* EaseTypesName(EaseTypes type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kEaseTypesCount ? kEaseTypesNames[static_cast<std::size_t>(i)] : "Unknown";
}

/// Inverse of EaseTypesName (exact spelling); nothing for an unknown name.
constexpr std::optional<EaseTypes> EaseTypesFromName(std::string_view name) {
  for (int i = 0; i < kEaseTypesCount; ++i) {
    if (name == kEaseTypesNames[static_cast<std::size_t>(i)]) return static_cast<EaseTypes>(i);
  }
  return std::nullopt;
}

}  // namespace LumoraEngine::Interpolations
