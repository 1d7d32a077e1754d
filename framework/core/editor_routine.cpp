#include "framework/core/editor_routine.h"

#include "framework/core/lumora.h"

namespace LumoraEngine {

EditorWaitForSeconds::EditorWaitForSeconds(float time) : m_end(Lumora::EditorTimeSinceStartup() + double(time)) {}

bool EditorWaitForSeconds::keepWaiting() const { return Lumora::EditorTimeSinceStartup() < m_end; }

void EditorWaitForSeconds::await_suspend(qe::Routine::Handle h) const {
  const double end = m_end;
  h.promise().wait = qe::WaitState{qe::WaitKind::Condition, 0, 0, [end] { return Lumora::EditorTimeSinceStartup() >= end; }};
}

std::shared_ptr<EditorRoutine> EditorRoutine::Start(qe::Routine r) {
  std::shared_ptr<EditorRoutine> er(new EditorRoutine());
  er->routine = r.Release();
  if (!er->routine) return er;
  // The handler owns the driver: it lives as long as it is subscribed.
  er->m_subscription = Lumora::editorUpdate.Subscribe([er] { er->Tick(); }, er.get());
  er->m_isRunning = true;
  return er;
}

EditorRoutine::~EditorRoutine() {
  if (routine) routine.destroy();
}

void EditorRoutine::Stop() {
  if (!m_isRunning) return;
  m_isRunning = false;
  Lumora::editorUpdate.Unsubscribe(m_subscription);  // deferred while the tick is being raised
}

void EditorRoutine::Tick() {
  if (!m_isRunning) return;
  auto keep = shared_from_this();  // Stop inside the step must not free this driver
  qe::WaitState& wait = routine.promise().wait;
  switch (wait.kind) {
    case qe::WaitKind::Condition:
      if (wait.condition && !wait.condition()) return;
      break;
    case qe::WaitKind::ScaledSeconds:
    case qe::WaitKind::RealSeconds:
      // No game clock runs in the editor: game waits count editor seconds.
      if (Lumora::EditorTimeSinceStartup() < m_waitEnd) return;
      break;
    default: break;
  }
  wait = qe::WaitState{};
  routine.resume();
  if (routine.done()) {
    Stop();
    return;
  }
  const qe::WaitState& next = routine.promise().wait;
  if (next.kind == qe::WaitKind::ScaledSeconds || next.kind == qe::WaitKind::RealSeconds)
    m_waitEnd = Lumora::EditorTimeSinceStartup() + next.seconds;
}

}  // namespace LumoraEngine
