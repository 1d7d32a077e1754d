#pragma once
// Routines driven by the scene editor's update tick (Lumora::editorUpdate) instead of
// the frame loop, for work done while the editor is not playing, such as previewing an
// interpolation. There is no editor in this product; EditorHooks stands in for it.
#include <memory>

#include "engine/core/routine.h"

namespace LumoraEngine {

/// Waits the given seconds of the editor's clock (Lumora::EditorTimeSinceStartup),
/// counted from construction.
class EditorWaitForSeconds {
 public:
  explicit EditorWaitForSeconds(float time);
  /// True while the editor clock is below the end.
  bool keepWaiting() const;
  double end() const { return m_end; }

  bool await_ready() const { return !keepWaiting(); }
  void await_suspend(qe::Routine::Handle h) const;
  void await_resume() const noexcept {}

 private:
  double m_end;
};

class EditorRoutine : public std::enable_shared_from_this<EditorRoutine> {
 public:
  /// Subscribes a new driver of `routine` to the editor tick. The routine's body starts
  /// at the first tick. The driver keeps itself alive until it stops.
  static std::shared_ptr<EditorRoutine> Start(qe::Routine routine);

  EditorRoutine(const EditorRoutine&) = delete;
  EditorRoutine& operator=(const EditorRoutine&) = delete;
  ~EditorRoutine();

  /// Leaves the tick; the routine is not advanced any more.
  void Stop();
  bool IsRunning() const { return m_isRunning; }

 private:
  EditorRoutine() = default;
  /// One editor tick: a pending wait is checked first; otherwise one step.
  void Tick();

  qe::Routine::Handle routine;  ///< the driven routine; its promise holds its current wait
  double m_waitEnd = 0;         ///< editor-clock end of a timed game wait inside the routine
  int m_subscription = 0;
  bool m_isRunning = false;
};

}  // namespace LumoraEngine
