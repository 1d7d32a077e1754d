#pragma once
// What a window reports to the engine, free of any platform library's types. The
// input module turns these into touches and key presses.
#include <string>

namespace qe {

struct WindowEvent {
  /// FocusLost and FocusGained: the window stopped or started taking the keyboard (another
  /// window came in front, or it came back).
  enum Kind { Quit, PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Minimized, Restored, Resized, FocusLost, FocusGained };
  Kind kind = Quit;
  /// Pointer position in drawable pixels, origin bottom-left; for Resized, the new
  /// drawable width and height.
  float x = 0.0f;
  float y = 0.0f;
  /// 0 is the mouse, 1 and up are touches (the lowest free number when a finger lands).
  int pointerId = 0;
  /// Lower-case key name: "escape" (also the phone's back button), "space", "enter",
  /// "left", "right", "up", "down", "f1".."f12", "tab", "backspace", letters "a".."z",
  /// digits "0".."9"; other keys by their lower-case platform name.
  std::string key;
  /// Alt was held when the key event happened.
  bool alt = false;
};

}  // namespace qe
