/*
 * Folds window events into two independent flags and reports only when their OR flips: minimising
 * and then losing focus yields true once, and both flags must clear before false.
 */
#include "app/host/window_pause.h"

namespace app {

std::optional<bool> WindowPause::OnEvent(qe::WindowEvent::Kind kind) {
  const bool before = Paused();
  switch (kind) {
    case qe::WindowEvent::Minimized: m_minimized = true; break;
    case qe::WindowEvent::Restored: m_minimized = false; break;
    case qe::WindowEvent::FocusLost: m_unfocused = true; break;
    case qe::WindowEvent::FocusGained: m_unfocused = false; break;
    default: return std::nullopt;
  }
  if (Paused() == before) return std::nullopt;
  return Paused();
}

}  // namespace app
