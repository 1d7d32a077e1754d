#pragma once
// Escape (the phone's back button) closes the topmost open window, as its close button
// would. Sits on the window canvas; each window root below it closes through a button
// named BtnClose*. Stands in for a fuller back-button handling.
#include "engine/core/component.h"

namespace qe {
class Button;
}

namespace Tamarow::Quennel2_Velloran {

class EscapeClosesWindow : public qe::ComponentOf<EscapeClosesWindow> {
 public:
  void Update() override;
  /// The close button of the topmost open window below this object, or null.
  qe::Button* OpenWindowClose() const;
};

}  // namespace Tamarow::Quennel2_Velloran
