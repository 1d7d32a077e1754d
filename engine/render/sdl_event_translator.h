#pragma once
// Turns SDL events into WindowEvents: coordinates into drawable pixels with the origin
// at the bottom-left, fingers into pointer numbers, key codes into names. Kept apart
// from the window so it can be driven by synthetic events in tests.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/window_events.h"

namespace qe {

/// Window size in screen points and drawable size in pixels; they differ on high-DPI screens.
struct SdlViewport {
  int windowWidth = 0;
  int windowHeight = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
};

class SdlEventTranslator {
 public:
  /// Appends what `event` means (nothing, or one event) to `out`.
  void Translate(const SDL_Event& event, const SdlViewport& viewport, std::vector<WindowEvent>& out);

  bool Minimized() const { return m_minimized; }
  /// Fingers currently down.
  std::size_t ActiveTouches() const { return m_fingers.size(); }

  /// The name WindowEvent::key uses for a key.
  static std::string KeyName(SDL_Keycode key, SDL_Scancode scancode);

 private:
  /// The pointer number of a finger; a new finger takes the lowest free number from 1.
  int PointerFor(SDL_TouchID touch, SDL_FingerID finger);
  void Release(SDL_TouchID touch, SDL_FingerID finger);

  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    int pointerId;
  };
  std::vector<Finger> m_fingers;
  bool m_minimized = false;
};

}  // namespace qe
