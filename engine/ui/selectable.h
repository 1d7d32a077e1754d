#pragma once
// Base of the controls a press can reach (button, toggle, slider): whether it is
// interactable, and the colour tint its target graphic takes in each state.
// The UI system sends a press to the first control found from the element hit upwards.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {

class UIGraphic;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
};

class Selectable : public Component {
 public:
  enum class Transition { None, ColorTint };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  /// The graphic tinted by state; null: the first graphic on the same object.
  UIGraphic* targetGraphic = nullptr;

  /// Its own flag, enabled and active, and every alpha group above allows interaction.
  bool IsInteractable() const;
  UIGraphic* ResolvedTargetGraphic() const;
  /// The multiplier for the target graphic's colour in the current state.
  Color StateTint(bool pressed) const;

  void OnCloned(const CloneMap& map) override;

  // ---- Called by the UI system (screen pixels, y up) on an interactable control.
  /// A press landed on this control.
  virtual void OnPointerDown(Vec2 /*screenPoint*/, Vec2 /*screenSize*/) {}
  /// The press that began on this control moved while held (only when WantsDrag()).
  virtual void OnDrag(Vec2 /*screenPoint*/, Vec2 /*screenSize*/) {}
  virtual bool WantsDrag() const { return false; }
};

}  // namespace qe
