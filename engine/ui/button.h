#pragma once
// A control that raises onClick when a press lands on it (or on a child that takes
// presses) while it is interactable. The click runs in the frame's input phase, before
// the physics steps, so the handler can tell game code that this touch was a button's.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace qe {

class Button : public ComponentOf<Button, Selectable> {
 public:
  /// Copied with the button, as handlers bound in a template are part of its settings.
  Event<> onClick;

  /// Clicks it from code when interactable (as a press would); returns whether it did.
  bool Press();
  void OnPointerDown(Vec2 screenPoint, Vec2 screenSize) override;
};

}  // namespace qe
