#pragma once
// A body moved only by code: it follows its transform (tweens, parents, direct moves),
// and the physics sweeps its colliders along that motion every step. A Static body, or
// no body at all, marks the object's colliders as static.
#include <cstdint>

#include "engine/core/component.h"

namespace qe {

enum class BodyType2D { Kinematic, Static };

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  explicit Rigidbody2D(BodyType2D type) : m_bodyType(type) {}
  Rigidbody2D(const Rigidbody2D& other) : ComponentOf(other), m_bodyType(other.m_bodyType) {}
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return m_bodyType; }
  void SetBodyType(BodyType2D type);
  /// Enabled, active and Kinematic: its object's colliders count as moving bodies.
  bool isKinematicActive() const { return m_bodyType == BodyType2D::Kinematic && isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

  /// Bumped whenever any body appears, goes, or changes type, so the physics can keep
  /// the body of each collider cached between such changes.
  static std::uint64_t changeCount() { return s_changeCount; }

 private:
  static inline std::uint64_t s_changeCount = 1;
  BodyType2D m_bodyType = BodyType2D::Kinematic;
};

}  // namespace qe
