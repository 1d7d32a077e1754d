#pragma once
// Relays taps on the screen to the board, once per physics step, when the tap gate lets
// them through (tap_gate.h). While a window blocks the board the play (resume) button is
// shown instead. The relay also holds the gate's "not in view" reason: the camera's
// slide-in to a new level must end before a tap may shoot.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/gameplay/tap_gate.h"

namespace Tamarow::Quennel2_Velloran {

class InputTouch : public qe::ComponentOf<InputTouch> {
 public:
  static inline qe::Event<qe::Vec2> OnTouchScreen;
  /// Set by open windows: no tap reaches the board (the gate's "window" reason).
  static inline TapGateSwitch<TapGate::Reason::WindowOpen> BLOCK_INPUT;
  /// Set while the intro menu covers the board: no tap reaches the board either, and
  /// the play button stays hidden (the menu has its own). The gate's "menu" reason.
  static inline TapGateSwitch<TapGate::Reason::MenuShown> INTRO_MENU_SHOWN;
  /// How far (world units) the camera may stand from the board's centre with the board
  /// counted as in view: the slide-in ends at the centre exactly.
  static constexpr float kInViewSlack = 0.5f;

  /// Whether the main camera shows the board (no camera: nothing slides, so it does).
  static bool BoardInView();

  void FixedUpdate() override;
  void OnDisable() override { TapGate::Set(TapGate::Reason::BoardNotInView, false); }
};

}  // namespace Tamarow::Quennel2_Velloran
