#pragma once
// Position, z-rotation and scale of a scene object, relative to its parent.
// The game is flat, so rotation is one angle about z (degrees, kept in [0, 360)).
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace qe {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : m_owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *m_owner; }

  Vec3 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 p) { m_localPosition = p; }
  float localEulerZ() const { return m_localAngle; }
  void SetLocalEulerZ(float degrees) { TurnLocalTo(degrees); }
  Vec3 localScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s) { m_localScale = s; }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World z-angle in [0, 360).
  float eulerZ() const;
  /// World z-angle unwrapped: every change of the chain's angles added up, each taken the
  /// short way round, so that the difference of two readings is the turn made between
  /// them, however many changes of under half a turn it took (the physics sweeps it).
  double unwrappedEulerZ() const;
  void SetEulerZ(float worldDegrees);
  /// World scale as the product of the chain (exact without shear).
  Vec3 lossyScale() const;

  Transform* parent() const { return m_parent; }
  /// Re-parents; with worldPositionStays the world position, angle and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return m_children; }
  int childCount() const { return static_cast<int>(m_children.size()); }
  /// Makes room for `count` children ahead of time, for parents that first get a child in
  /// the middle of play (a burst holder at the first landing).
  void ReserveChildren(std::size_t count) { m_children.reserve(count); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform& ancestor) const;
  /// A descendant by a path of child names joined by '/'.
  Transform* Find(std::string_view path) const;
  Transform& root();

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class GameObject;
  friend class Engine;
  /// Appends a child. The list gets room for a ring's dots at once, so that landing shots
  /// and reused pool objects do not grow it one by one.
  void AddChild(Transform* child) {
    if (m_children.capacity() < 32) m_children.reserve(32);
    m_children.push_back(child);
  }
  void Detach();
  /// Sets the local angle, counting the change the short way round into the unwrapped one.
  void TurnLocalTo(float degrees);
  /// Sets the local angle afresh (a copy), its unwrapped reading equal to it.
  void ResetLocalAngle(float degrees) {
    m_localAngle = NormalizeAngle(degrees);
    m_unwrappedAngle = m_localAngle;
  }

  GameObject* m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vec3 m_localPosition;
  float m_localAngle = 0;
  double m_unwrappedAngle = 0;  ///< the local angle unwrapped (see unwrappedEulerZ)
  Vec3 m_localScale = Vec3::One();
};

}  // namespace qe
