#pragma once
// Immediate-mode boxes and labels: code asks for them each frame (in Update, or in the
// UI system's onImmediateGui pass while it draws) and they show for that frame only,
// above every canvas. Rectangles are in screen pixels with the origin at the top-left
// corner and y down, as immediate-mode UI code places them. They take no presses.
#include <string_view>

#include "engine/core/math.h"
#include "engine/text/font_library.h"
#include "engine/ui/ui_types.h"

namespace qe {

struct UIBoxStyle {
  Color background{0.12f, 0.12f, 0.12f, 0.85f};  ///< alpha 0: no background
  Color textColor{0.92f, 0.92f, 0.92f, 1};
  int fontSize = 14;                              ///< pixels
  TextAnchor alignment = TextAnchor::UpperCenter;
  RectOffset padding{4, 4, 4, 4};                 ///< between the edge and the text; CalcSize adds it
  /// The frame of the background kept unstretched; on the flat background its largest
  /// side is the corner radius.
  RectOffset border{6, 6, 6, 6};
  bool wordWrap = false;                          ///< break lines to the rectangle's width
  HanVariant hanVariant = HanVariant::Auto;
};

class UIImmediate {
 public:
  /// The engine's default box: a dark rounded panel with light, centred-top text.
  static const UIBoxStyle& DefaultBoxStyle();
  /// Text only, left-aligned, no background.
  static const UIBoxStyle& DefaultLabelStyle();

  /// A background with the text in it, for this frame.
  static void Box(const UIRect& rect, std::string_view text, const UIBoxStyle& style = DefaultBoxStyle());
  /// The text alone (no background), for this frame.
  static void Label(const UIRect& rect, std::string_view text, const UIBoxStyle& style = DefaultLabelStyle());
  /// The size a box needs for `text`: the text's extent plus the padding (pixels).
  static Vec2 CalcSize(std::string_view text, const UIBoxStyle& style = DefaultBoxStyle());
};

}  // namespace qe
