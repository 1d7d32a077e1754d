#pragma once
// The events that connect the board with the menus: the create-game event (raised by the
// intro menu with the level number to play) and the tap relay.
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Tamarow::Quennel2_Velloran {

struct GameEvents {
  /// A level number (unfolded) to build; the intro menu raises it, the board builds it.
  static inline qe::Event<int> OnCreateGame;
};

}  // namespace Tamarow::Quennel2_Velloran
