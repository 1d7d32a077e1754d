/*
 * Connects a component to the engine through the object that owns it: enabling, routines and timed
 * calls are forwarded to the owner's engine with the component as their subject. It also keeps the
 * life token that tells outside references when the component is gone.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace qe {

Component::~Component() {
  // Token holders share the pointer's storage, not the component, so they can still read it after
  // this and find null.
  if (m_life) *m_life = nullptr;
}

std::shared_ptr<Component* const> Component::lifeToken() {
  if (!m_life) m_life = std::make_shared<Component*>(this);
  return m_life;
}

Transform& Component::transform() const { return m_owner->transform(); }

bool Component::isActiveAndEnabled() const { return m_enabled && m_owner && m_owner->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (m_enabled == on) return;
  // The flag changes before the engine is called, so callbacks already see the new state. On an
  // inactive or not yet awoken component, only the flag changes.
  m_enabled = on;
  if (!m_owner || !m_owner->activeInHierarchy() || !m_awoken) return;
  if (on) {
    m_owner->engine().RunAwakeAndEnable(*this);
  } else {
    m_owner->engine().RunDisable(*this);
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!m_owner || !m_owner->activeInHierarchy()) {
    LogWarning("Routine not started: object '{}' is inactive", m_owner ? m_owner->name() : std::string("?"));
    return 0;
  }
  return m_owner->engine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (m_owner) m_owner->engine().StopRoutine(id);
}

void Component::StopAllRoutines() {
  if (m_owner) m_owner->engine().StopAllRoutines(*this);
}

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
  // The -1 marks a call that does not repeat; InvokeRepeating always passes a positive interval,
  // turning zero or less into 0.0001 seconds.
  m_owner->engine().Invoke(*this, name, delaySeconds, -1, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> fn) {
  m_owner->engine().Invoke(*this, name, delaySeconds, repeatSeconds > 0 ? repeatSeconds : 0.0001, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { m_owner->engine().CancelInvoke(*this, &name); }
void Component::CancelInvoke() { m_owner->engine().CancelInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return m_owner->engine().IsInvoking(*this, name); }

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception in flight so that the handlers below can sort it by type; both log it
    // and let the routine end without passing it on to whoever resumed it.
    throw;
  } catch (const std::exception& e) {
    LogError("Routine ended by an exception: {}", e.what());
  } catch (...) {
    LogError("Routine ended by an unknown exception");
  }
}

}  // namespace qe
