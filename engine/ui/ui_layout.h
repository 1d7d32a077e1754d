#pragma once
// Layout of UI objects: each node's rectangle in its own space and the map from that
// space to screen pixels, computed from the canvas down. The UI system lays out whole
// trees while drawing; queries about one object walk up to its canvas instead.
#include <optional>

#include "engine/render/affine2.h"
#include "engine/ui/ui_types.h"

namespace qe {

class Canvas;
class GameObject;

struct UINode {
  UIRect rect;              ///< canvas units, in the node's own space (origin at its pivot)
  Affine2 toScreen;         ///< own space -> screen pixels (y up)
  float canvasScale = 1.0f; ///< pixels per canvas unit of the node's canvas
  Vec2 pivotInParent;       ///< where the pivot sits in the parent's space (canvas units)

  Vec2 ToScreen(Vec2 local) const {
    const PxPoint p = toScreen.Apply({local.x, local.y});
    return {p.x, p.y};
  }
  /// Screen point -> own space; nullopt when the node is squashed flat.
  std::optional<Vec2> FromScreen(Vec2 screen) const;
  /// Whether a screen point lies inside the node's rectangle.
  bool Contains(Vec2 screen) const;
  Vec2 ScreenCenter() const { return ToScreen(rect.center()); }
};

/// The root of a canvas on a screen of `screen` pixels: the whole screen, origin bottom-left.
UINode LayoutCanvasRoot(const Canvas& canvas, Vec2 screen);
/// A child's node, from its parent's; an object without a RectTransform fills its parent.
UINode LayoutChild(const UINode& parent, const GameObject& child);
/// The node of any object, found by walking up to its outermost canvas; nullopt when it has none.
std::optional<UINode> LayoutOf(const GameObject& obj, Vec2 screen);
/// The outermost canvas above (or on) `obj`.
Canvas* RootCanvasOf(const GameObject& obj);

/// The screen size UI layout uses outside of drawing: the UI system's, else 1080x1920.
Vec2 UIScreenSize();

}  // namespace qe
