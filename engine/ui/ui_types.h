#pragma once
// Small value types shared by the UI components: rectangles, text anchors, insets.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace qe {

/// Axis-aligned rectangle. (x, y) is the bottom-left corner in canvas and screen space
/// (y up); the immediate-mode calls use it with the top-left corner and y down, as
/// immediate-mode UI code is written.
struct UIRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const UIRect&) const = default;
};

/// Where text sits inside its rectangle.
enum class TextAnchor : std::uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// 0 left, 1 centre, 2 right.
constexpr int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
/// 0 upper, 1 middle, 2 lower.
constexpr int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

/// Insets of a rectangle, in pixels.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
};

constexpr RColor ToRColor(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace qe
