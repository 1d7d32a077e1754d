/*
 * Converts between local and world placement by walking the parent chain on each call; no world
 * value is cached, so a change to a parent shows in its descendants at once. Points go through
 * scale, rotation and offset level by level, while angles are summed and scales multiplied. Angle
 * setters go through TurnLocalTo, which keeps the wrapped and unwrapped angles in step. Parent and
 * child links must change together, as SetParent and Detach do.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace qe {

// Scales, then rotates, then offsets. With scale 2, angle 90 and position (5, 0), the point (1, 0)
// becomes (2, 0), then (0, 2), then (5, 2) in the parent's space.
Vec3 Transform::TransformPoint(Vec3 p) const {
  const float a = m_localAngle * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  const float sx = p.x * m_localScale.x, sy = p.y * m_localScale.y;
  Vec3 inParent{m_localPosition.x + c * sx - s * sy, m_localPosition.y + s * sx + c * sy,
                m_localPosition.z + p.z * m_localScale.z};
  return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, so the outermost parent is undone first and the own
// scale last.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
  const Vec3 d = inParent - m_localPosition;
  const float a = -m_localAngle * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  // A zero scale flattens its axis and cannot be undone; 0 stands in for the lost coordinate
  // instead of an infinity or NaN.
  auto safeDiv = [](float v, float k) { return k == 0 ? 0.f : v / k; };
  return {safeDiv(c * d.x - s * d.y, m_localScale.x), safeDiv(s * d.x + c * d.y, m_localScale.y),
          safeDiv(d.z, m_localScale.z)};
}

// The local position is already in the parent's space, so the own angle and scale play no part.
Vec3 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::SetPosition(Vec3 world) {
  m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

float Transform::eulerZ() const {
  float a = m_localAngle;
  for (const Transform* t = m_parent; t; t = t->m_parent) a += t->m_localAngle;
  return NormalizeAngle(a);
}

double Transform::unwrappedEulerZ() const {
  double a = 0;
  for (const Transform* t = this; t; t = t->m_parent) a += t->m_unwrappedAngle;
  return a;
}

void Transform::TurnLocalTo(float degrees) {
  const float angle = NormalizeAngle(degrees);
  // Must be taken before m_localAngle is overwritten. From 350 to 10 the change is -340, corrected
  // to +20, so an unwrapped 350 becomes 370. A change of exactly 180 keeps its sign.
  double change = static_cast<double>(angle) - m_localAngle;  // both in [0, 360)
  if (change > 180) {
    change -= 360;
  } else if (change < -180) {
    change += 360;
  }
  m_unwrappedAngle += change;
  m_localAngle = angle;
}

void Transform::SetEulerZ(float worldDegrees) {
  float parentAngle = 0;
  for (const Transform* t = m_parent; t; t = t->m_parent) parentAngle += t->m_localAngle;
  // The difference may lie outside [0, 360): world 30 under a parent at 90 gives -60, which
  // TurnLocalTo stores as 300.
  TurnLocalTo(worldDegrees - parentAngle);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = m_localScale;
  for (const Transform* t = m_parent; t; t = t->m_parent)
    s = {s.x * t->m_localScale.x, s.y * t->m_localScale.y, s.z * t->m_localScale.z};
  return s;
}

void Transform::Detach() {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  // std::remove keeps the order of the remaining siblings, so their relative indices hold.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  // A cycle would keep the upward walks in this class from ever ending.
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  // The activity and the world placement are read while the old chain is still linked; after
  // Detach they would be computed without the old parent.
  const bool wasActive = m_owner->activeInHierarchy();
  const Vec3 worldPos = position();
  const float worldAngle = eulerZ();
  const Vec3 worldScale = lossyScale();
  Detach();
  m_parent = parent;
  if (parent) parent->AddChild(this);
  m_owner->engine().SyncRoot(*m_owner);
  if (worldPositionStays) {
    // Both setters work against m_parent, so the new link has to be in place by now. Without
    // worldPositionStays the local values stay and the object moves with its new parent.
    SetPosition(worldPos);
    SetEulerZ(worldAngle);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    auto div = [](float v, float k) { return k == 0 ? v : v / k; };
    // World scale 2 under a parent of scale 4 gives local 0.5. Where the parent's scale is 0, the
    // world scale itself is stored.
    m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Comes last, once the links and the placement are final.
  m_owner->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) return 0;
  auto& s = m_parent->m_children;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& s = m_parent->m_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions with this child already taken out: moving A to 1 in A, B, C gives
  // B, A, C. SetAsLastSibling relies on the upper clamp.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

// An empty path gives this transform itself. The first child with a matching name is followed
// without backtracking: for "a/b", a second "a" is not tried when the first has no "b".
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->m_children)
      if (c->gameObject().name() == name) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

}  // namespace qe
