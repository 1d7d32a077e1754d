#pragma once
// The phone's back button (Escape on desktop) in the game, run by the framework's back
// button manager: a press closes the window on top, as its close button would; on a
// level it brings the intro menu back over the board, as the settings window's home
// button does; on the intro menu a second press within the counting window quits,
// after the "Press again to Quit !" toast.
#include "engine/core/component.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Quennel2_Velloran {

class BackButtonFlow : public qe::ComponentOf<BackButtonFlow> {
 public:
  static inline BackButtonFlow* instance = nullptr;

  /// One press of the back button (the manager has counted it already).
  void OnBack();
  /// The close button of the window drawn on top, or null when no window is open.
  static qe::GameObject* TopCloseButton(qe::Engine& engine);

  void Awake() override;
  void OnDestroy() override;

  /// The toast's look for the screen the game runs on: the framework's default box,
  /// with text a player can read on a phone (the share notice uses it too).
  static void StyleToast(qe::Engine& engine);
};

}  // namespace Tamarow::Quennel2_Velloran
