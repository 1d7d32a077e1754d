/*
 * Works out where UI rectangles sit by passing a node down from the canvas: the root node is the
 * screen divided by the scale factor, and a child's node follows from its parent's rectangle plus
 * its own anchors and transform. A query about one object climbs to its outermost canvas, then
 * recurses back down so the matrices multiply from parent to child. Nodes are returned by value
 * and not kept, so they describe only the moment they were computed.
 */
#include "engine/ui/ui_layout.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace qe {

std::optional<Vec2> UINode::FromScreen(Vec2 screen) const {
  // A zero scale on either axis, here or in an ancestor, leaves no inverse to apply; Contains then
  // answers false.
  if (std::fabs(toScreen.Determinant()) < 1e-12f) return std::nullopt;
  const PxPoint p = toScreen.Inverse().Apply({screen.x, screen.y});
  return Vec2{p.x, p.y};
}

bool UINode::Contains(Vec2 screen) const {
  const auto local = FromScreen(screen);
  return local && rect.Contains(*local);
}

UINode LayoutCanvasRoot(const Canvas& canvas, Vec2 screen) {
  UINode n;
  n.canvasScale = canvas.ScaleFactor(screen);
  n.rect = {0, 0, screen.x / n.canvasScale, screen.y / n.canvasScale};
  n.toScreen = Affine2::Scale(n.canvasScale, n.canvasScale);
  return n;
}

UINode LayoutChild(const UINode& parent, const GameObject& child) {
  static const RectTransform kFill = [] {
    RectTransform r;
    r.StretchToParent();
    return r;
  }();
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) rt = &kFill;
  const UIRect& pr = parent.rect;
  const Vec2 aMin{pr.x + rt->anchorMin.x * pr.width, pr.y + rt->anchorMin.y * pr.height};
  const Vec2 aMax{pr.x + rt->anchorMax.x * pr.width, pr.y + rt->anchorMax.y * pr.height};
  // sizeDelta adds to the anchor span: in a parent 1000 wide, anchors 0 to 1 with sizeDelta -40
  // give 960, while equal anchors give sizeDelta itself. With pivot 0.5, rect.x is then -480.
  const Vec2 size = (aMax - aMin) + rt->sizeDelta;
  const Vec2 pivotPos{aMin.x + (aMax.x - aMin.x) * rt->pivot.x + rt->anchoredPosition.x,
                      aMin.y + (aMax.y - aMin.y) * rt->pivot.y + rt->anchoredPosition.y};

  UINode n;
  n.canvasScale = parent.canvasScale;
  n.pivotInParent = pivotPos;
  n.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  const Transform& t = child.transform();
  const Vec3 scale = t.localScale();
  const Affine2 local = Affine2::Translation(pivotPos.x, pivotPos.y) * Affine2::Rotation(t.localEulerZ() * kDeg2Rad) *
                        Affine2::Scale(scale.x, scale.y);
  n.toScreen = parent.toScreen * local;
  return n;
}

Canvas* RootCanvasOf(const GameObject& obj) {
  Canvas* found = nullptr;
  // The walk goes on past the first match, so the last canvas found is the outermost.
  for (const Transform* t = &obj.transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

namespace {
// Every object between `obj` and its outermost canvas has that same canvas, so it is
// found once rather than again at each level.
UINode LayoutUnder(const Canvas& canvas, const GameObject& obj, Vec2 screen) {
  if (&canvas.gameObject() == &obj) return LayoutCanvasRoot(canvas, screen);
  return LayoutChild(LayoutUnder(canvas, obj.transform().parent()->gameObject(), screen), obj);
}
}  // namespace

std::optional<UINode> LayoutOf(const GameObject& obj, Vec2 screen) {
  const Canvas* canvas = RootCanvasOf(obj);
  if (!canvas) return std::nullopt;
  return LayoutUnder(*canvas, obj, screen);
}

Vec2 UIScreenSize() {
  if (const UISystem* ui = UISystem::Current()) return ui->screenSize();
  return {1080, 1920};
}

}  // namespace qe
