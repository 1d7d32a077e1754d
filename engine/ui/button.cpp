/*
 * Turns a pointer press or a call from code into onClick.
 */
#include "engine/ui/button.h"

namespace qe {

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerDown(Vec2, Vec2) { Press(); }

}  // namespace qe
