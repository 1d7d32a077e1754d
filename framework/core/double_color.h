#pragma once
// Two colours animated as one value (a gradient's two ends, say).
#include "framework/core/value_types.h"

namespace LumoraEngine::Interpolations {

struct DoubleColor {
  Color first;
  Color second;

  DoubleColor() = default;
  DoubleColor(const Color& f, const Color& s) : first(f), second(s) {}

  const Color& First() const { return first; }
  void First(const Color& c) { first = c; }
  const Color& Second() const { return second; }
  void Second(const Color& c) { second = c; }

  /// 0 gives first, 1 gives second; any other index throws std::out_of_range.
  const Color& operator[](int index) const;

  bool operator==(const DoubleColor&) const = default;
};

}  // namespace LumoraEngine::Interpolations
