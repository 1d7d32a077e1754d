/*
 * Converts the stored anchors, pivot, position and size to and from other views of the same
 * placement. The offset functions are plain arithmetic on those fields, while sizing by anchors
 * and the rectangle and corner queries ask LayoutOf for the current screen each time.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_layout.h"

namespace qe {

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

// With s = sizeDelta, p = pivot, a = anchoredPosition:
//   offsetMin = a - s * p,  offsetMax = a + s * (1 - p).
Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Read before sizeDelta changes, since the opposite corner is derived from it and must stay put.
  // With pivot 0.5, position 0 and size 100, moving the minimum from -50 to -70 gives size 120 and
  // position -10, so the maximum is still 50.
  const Vec2 max = offsetMax();
  sizeDelta = max - v;
  anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 min = offsetMin();
  sizeDelta = v - min;
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // The anchors span a part of the parent's size; sizeDelta makes up the rest.
  float parentSize = 0;
  const Transform* parent = transform().parent();
  if (parent) {
    if (const auto node = LayoutOf(parent->gameObject(), UIScreenSize()))
      parentSize = axis == Axis::Horizontal ? node->rect.width : node->rect.height;
  }
  if (axis == Axis::Horizontal) {
    // Anchors at 0 and 1 in a parent 400 wide already span 400, so a size of 300 stores -100.
    // Without a parent layout the span counts as 0.
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize;
  } else {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize;
  }
}

UIRect RectTransform::rect() const {
  const auto node = LayoutOf(gameObject(), UIScreenSize());
  return node ? node->rect : UIRect{};
}

std::optional<std::array<Vec2, 4>> RectTransform::GetScreenCorners() const {
  const auto node = LayoutOf(gameObject(), UIScreenSize());
  if (!node) return std::nullopt;
  const UIRect& r = node->rect;
  return std::array<Vec2, 4>{node->ToScreen({r.x, r.y}), node->ToScreen({r.x, r.y + r.height}),
                             node->ToScreen({r.x + r.width, r.y + r.height}), node->ToScreen({r.x + r.width, r.y})};
}

std::optional<Vec2> RectTransform::ScreenCenter() const {
  const auto node = LayoutOf(gameObject(), UIScreenSize());
  if (!node) return std::nullopt;
  return node->ScreenCenter();
}

}  // namespace qe
