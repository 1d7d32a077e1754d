#pragma once
// An on/off control: a press flips isOn and raises onValueChanged; `graphic` (a check
// mark) is drawn only while it is on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace qe {

class Toggle : public ComponentOf<Toggle, Selectable> {
 public:
  /// Drawn while on; it keeps taking presses while hidden, as it stays in place.
  UIGraphic* graphic = nullptr;
  Event<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  /// Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { m_isOn = on; }

  void OnPointerDown(Vec2 screenPoint, Vec2 screenSize) override;
  void OnCloned(const CloneMap& map) override;

 private:
  bool m_isOn = true;
};

}  // namespace qe
