/*
 * Keeps the reasons that block taps as bits of one shared word, so holders set and clear their own
 * without touching the others. A tap is decided by testing that word for zero, and a refused tap
 * also spends the pending button mark.
 */
#include "game/gameplay/tap_gate.h"

namespace Tamarow::Quennel2_Velloran {

// Holds are not counted: setting a reason twice needs one release, whoever makes it.
void TapGate::Set(Reason r, bool held) {
  if (held) {
    s_held |= Bit(r);
  } else {
    s_held &= ~Bit(r);
  }
}

// With MenuShown (bit 1) and ButtonTap (bit 3) held, s_held is 10; the tap is refused and 2
// remains.
bool TapGate::Admit() {
  if (Open()) return true;
  // A button's mark stands for one tap only; the other reasons last until their holder
  // lets go.
  Set(Reason::ButtonTap, false);
  return false;
}

std::string_view TapGate::Name(Reason r) {
  switch (r) {
    case Reason::WindowOpen: return "window";
    case Reason::MenuShown: return "menu";
    case Reason::BoardHiddenByHome: return "home";
    case Reason::ButtonTap: return "button";
    case Reason::BoardNotInView: return "notInView";
    case Reason::Paused: return "paused";
    case Reason::AdOnScreen: return "ad";
  }
  return "?";
}

const std::array<TapGate::Reason, TapGate::kReasonCount>& TapGate::All() {
  static constexpr std::array<Reason, kReasonCount> all = {Reason::WindowOpen, Reason::MenuShown,
                                                           Reason::BoardHiddenByHome, Reason::ButtonTap,
                                                           Reason::BoardNotInView, Reason::Paused,
                                                           Reason::AdOnScreen};
  return all;
}

}  // namespace Tamarow::Quennel2_Velloran
