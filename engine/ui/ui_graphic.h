#pragma once
// Base of everything a canvas draws (images, texts). A graphic is drawn in the order of
// the hierarchy (later siblings on top) and, when raycastTarget is set, takes the presses
// that land on its rectangle, whatever its alpha.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_layout.h"

namespace qe {

class Renderer;
class TextRenderer;

/// What a graphic needs while it draws.
struct UIDrawContext {
  Renderer& renderer;
  TextRenderer* text = nullptr;  ///< null when no fonts are available
};

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  /// Draws the graphic laid out as `node`; `tint` multiplies its colour (alpha groups,
  /// control states). The renderer's transform is the identity when this is called.
  virtual void Draw(UIDrawContext& ctx, const UINode& node, Color tint) = 0;
};

/// The transform from a node's own space, measured in screen pixels rather than canvas
/// units, to the screen: what graphics push so that pictures are made at screen resolution.
Affine2 PixelSpaceOf(const UINode& node);

}  // namespace qe
