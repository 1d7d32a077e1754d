/*
 * Derives a control's usability and tint from its current state and groups on each call.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"

namespace qe {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

UIGraphic* Selectable::ResolvedTargetGraphic() const {
  return targetGraphic ? targetGraphic : gameObject().GetComponent<UIGraphic>();
}

Color Selectable::StateTint(bool pressed) const {
  // White leaves the graphic's own colour unchanged when multiplied in.
  if (transition != Transition::ColorTint) return Color::White();
  // Disabled is tested first, so a control switched off while held shows disabledColor.
  const Color c = !IsInteractable() ? colors.disabledColor : (pressed ? colors.pressedColor : colors.normalColor);
  return c * colors.colorMultiplier;
}

void Selectable::OnCloned(const CloneMap& map) {
  targetGraphic = map.Map(targetGraphic);
}

}  // namespace qe
