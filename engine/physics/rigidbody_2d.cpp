/*
 * Bumps the shared change count wherever a body's kinematic state may differ, so kinematic flags
 * cached earlier can be recognised as outdated.
 */
#include "engine/physics/rigidbody_2d.h"

namespace qe {

Rigidbody2D::~Rigidbody2D() { ++s_changeCount; }

void Rigidbody2D::SetBodyType(BodyType2D type) {
  if (m_bodyType == type) return;
  m_bodyType = type;
  ++s_changeCount;
}

void Rigidbody2D::OnEnable() { ++s_changeCount; }
void Rigidbody2D::OnDisable() { ++s_changeCount; }

}  // namespace qe
