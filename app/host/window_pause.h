#pragma once
// When window mode pauses the game, as a phone does when the app leaves the screen: while
// the window is minimised or another window has the focus. A minimised window also
// stops drawing; an unfocused one stays visible, so it goes on drawing the paused game.
#include <optional>

#include "engine/render/window_events.h"

namespace app {

class WindowPause {
 public:
  /// Takes a window event; returns the pause to apply (true pauses, false resumes) when
  /// this event changes whether the game is paused.
  std::optional<bool> OnEvent(qe::WindowEvent::Kind kind);
  bool Paused() const { return m_minimized || m_unfocused; }
  /// No frames are run or drawn.
  bool Minimized() const { return m_minimized; }

 private:
  bool m_minimized = false;
  bool m_unfocused = false;
};

}  // namespace app
