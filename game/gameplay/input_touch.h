#pragma once
// Relays taps on the screen to the board, once per physics step, unless a window
// blocks the board (then the play button is shown instead) or the intro menu covers it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Tamarow::Quennel2_Velloran {

class InputTouch : public qe::ComponentOf<InputTouch> {
 public:
  static inline qe::Event<qe::Vec2> OnTouchScreen;
  /// Set by open windows: no tap reaches the board.
  static inline bool BLOCK_INPUT = false;
  /// Set while the intro menu covers the board: no tap reaches the board either, and
  /// the play button stays hidden (the menu has its own).
  static inline bool INTRO_MENU_SHOWN = false;

  void FixedUpdate() override;
};

}  // namespace Tamarow::Quennel2_Velloran
