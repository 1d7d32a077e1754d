/*
 * Ties a collider's enabled state to its place in the physics system, where a non-negative m_proxy
 * marks it as registered.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace qe {

// A copied m_proxy would let the clone's removal free the original's slot, so registration fields
// keep their defaults.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), m_offset(other.m_offset), m_isTrigger(other.m_isTrigger) {}

Collider2D::~Collider2D() {
  // The engine deletes objects before its systems, so the system is still there.
  if (m_engine)
    if (PhysicsSystem* s = m_engine->GetSystem<PhysicsSystem>()) s->Forget(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody2D>(); }

bool Collider2D::isSimulated() const { return m_proxy >= 0 && !pendingDestroy() && !gameObject().pendingDestroy(); }

void Collider2D::OnEnable() {
  m_engine = &gameObject().engine();
  if (PhysicsSystem* s = m_engine->GetSystem<PhysicsSystem>()) s->Register(*this);
}

void Collider2D::OnDisable() {
  // This also covers a null m_engine, since the engine is recorded before the collider is
  // registered.
  if (m_proxy < 0) return;
  if (PhysicsSystem* s = m_engine->GetSystem<PhysicsSystem>()) s->Unregister(*this);
}

}  // namespace qe
