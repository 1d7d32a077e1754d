#pragma once
// Stand-ins for the scene editor. This product has no editor, so a build runs as on a
// device: playing, no editor clock. Tests (or a future editor host) switch the editor on
// and supply its clock and frame delta, which exercises the framework's editor-time
// paths: the editor run loop of interpolations, EditorRoutine and the logging switch.
#include <functional>

namespace LumoraEngine {

class EditorHooks {
 public:
  /// True when the program runs inside the scene editor.
  static bool IsEditor();
  /// True in play mode; outside the editor the application is always playing.
  static bool IsPlaying();
  /// Enters the editor (`playing` chooses play mode or the stopped state).
  static void EnterEditor(bool playing);
  /// Back to the device state: no editor, playing, no clock or delta source.
  static void Reset();

  /// The editor's application clock, seconds since the editor started.
  static void SetClock(std::function<double()> timeSinceStartup);
  /// Slot of the editor clock; empty when there is none. The slot's address is stable.
  static const std::function<double()>& Clock();
  /// The editor's frame delta, seconds ("deltaTime" of the framework's editor type).
  static void SetDeltaTime(std::function<float()> deltaTime);
  /// The current editor frame delta; 0 when there is no editor.
  static float DeltaTime();
};

}  // namespace LumoraEngine
