/*
 * A press goes through SetIsOn, which stores the new state before raising onValueChanged, so
 * listeners already read it.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/ui_graphic.h"

namespace qe {

void Toggle::SetIsOn(bool on) {
  if (m_isOn == on) return;
  m_isOn = on;
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerDown(Vec2, Vec2) { SetIsOn(!m_isOn); }

void Toggle::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  graphic = map.Map(graphic);
}

}  // namespace qe
