#pragma once
// The placement of a UI object inside its parent's rectangle. The anchors are fractions
// of the parent's rectangle; when they coincide the object has a fixed size (sizeDelta),
// when they are apart it stretches with the parent and sizeDelta is added to the span.
// anchoredPosition is the pivot's offset from the anchor point that the pivot picks.
//
// Rotation (the Transform's local z-angle) and scale (its localScale) apply about the
// pivot, so a window can be scaled or turned with the ordinary transform calls.
// The Transform's localPosition is not read: layout writes it (the pivot, in canvas
// units, relative to the parent's pivot), and writes the canvas root's localScale as the
// canvas scale factor, so that Transform::position() of a UI object reads its pivot in
// screen pixels, as on an overlay canvas (when the canvas object's own parents, if any,
// sit at the origin unscaled).
#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace qe {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  enum class Axis { Horizontal, Vertical };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  /// Fills the parent: anchors at its corners, no offsets.
  void StretchToParent();
  /// Lower-left corner relative to the lower-left anchor, and upper-right relative to the upper-right anchor.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  /// Makes the size along `axis` equal `size` canvas units, keeping the anchors (and the pivot's place).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // ---- Computed from the current layout (walks up to the canvas; empty results when the
  // object is under no canvas).
  /// The rectangle in the object's own space (origin at the pivot), canvas units.
  UIRect rect() const;
  /// Corners on screen in pixels: bottom-left, top-left, top-right, bottom-right.
  std::optional<std::array<Vec2, 4>> GetScreenCorners() const;
  /// The rectangle's centre on screen in pixels.
  std::optional<Vec2> ScreenCenter() const;
};

}  // namespace qe
