#pragma once
// Base of the 2D colliders. A collider takes part in the physics while it is enabled and
// its object is active in the hierarchy: it registers with the PhysicsSystem on enable
// and leaves it on disable and destruction. Without a kinematic Rigidbody2D on its own
// object it is static (still found by moving colliders).
// Subclasses that override OnEnable or OnDisable must call the base version.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {

class Engine;
class PhysicsSystem;
class Rigidbody2D;
class Transform;

/// A circle in world space.
struct WorldCircle {
  Vec2 centre;
  float radius = 0;
};

class Collider2D : public Component {
 public:
  Collider2D() = default;
  /// Copies the settings (offset, trigger flag, enabled flag), not the registration.
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  /// Centre of the shape in the object's local space.
  Vec2 offset() const { return m_offset; }
  void SetOffset(Vec2 offset) { m_offset = offset; }
  /// Triggers report overlaps through the OnTrigger*2D notices instead of OnCollision*2D.
  bool isTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool on) { m_isTrigger = on; }

  /// The shape in world space now (position, rotation and scale of the transform applied).
  virtual WorldCircle worldCircle() const = 0;
  /// The Rigidbody2D on this object when it has one, else null.
  Rigidbody2D* attachedRigidbody() const;
  /// Taking part in contacts now: registered and neither it nor its object is being destroyed.
  bool isSimulated() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  Vec2 m_offset;
  bool m_isTrigger = false;
  Engine* m_engine = nullptr;  ///< set once the collider was first enabled in a scene
  int m_proxy = -1;            ///< index in the system's proxies while registered
  std::uint32_t m_serial = 0;  ///< changes at every registration, so a re-enable is a new contact
};

}  // namespace qe
