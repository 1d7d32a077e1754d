#pragma once
// Building UI in code: a canvas, and objects carrying a RectTransform with the usual
// graphics and controls already wired (a button with its label, a slider with its
// background, fill and handle, a toggle with its box and check mark).
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui_types.h"

namespace qe {

class Button;
class Engine;
class GameObject;
class Slider;
class Toggle;
class UIImage;
class UIText;

/// Where an object goes in its parent: the RectTransform's settings.
struct UIPlacement {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};  ///< anchoredPosition
  Vec2 size{100, 100};  ///< sizeDelta

  /// Fills the parent, inset by `inset` canvas units on every side.
  static UIPlacement Stretch(float inset = 0);
  /// A fixed size at one anchor point of the parent (pivot there too).
  static UIPlacement At(Vec2 anchor, Vec2 position, Vec2 size);
};

/// A root canvas scaling a layout made for `referenceResolution`.
GameObject& CreateCanvas(Engine& engine, std::string name, Vec2 referenceResolution, float matchWidthOrHeight = 0,
                         int sortingOrder = 0);
/// An object with a RectTransform placed in `parent`.
GameObject& CreateUIObject(std::string name, GameObject& parent, const UIPlacement& placement);
UIImage& CreateImage(std::string name, GameObject& parent, const UIPlacement& placement, Color color,
                     float cornerRadius = 0);
UIText& CreateText(std::string name, GameObject& parent, const UIPlacement& placement, std::string text, int fontSize,
                   Color color, TextAnchor alignment = TextAnchor::MiddleCenter);
/// A rounded button with a centred label child named "Text".
Button& CreateButton(std::string name, GameObject& parent, const UIPlacement& placement, std::string label,
                     Color background, Color textColor, int fontSize = 40, float cornerRadius = 24);
/// A horizontal slider: a "Background" bar, a "Fill Area"/"Fill" bar and a "Handle Slide Area"/"Handle" disc.
Slider& CreateSlider(std::string name, GameObject& parent, const UIPlacement& placement, Color track, Color fill,
                     Color handle);
/// A toggle: a "Background" box at its left with a "Checkmark" inside, and a "Label" to its right.
Toggle& CreateToggle(std::string name, GameObject& parent, const UIPlacement& placement, std::string label,
                     Color box, Color check, Color textColor, int fontSize = 40);

}  // namespace qe
