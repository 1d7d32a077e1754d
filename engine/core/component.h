#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle functions in
// this order within a frame (see Engine::Frame):
//   input -> physics steps (FixedUpdate, simulation, contact notices) -> Update ->
//   routines and timed calls -> tweens -> LateUpdate -> render -> end-of-frame destruction.
// Awake and OnEnable run when the component is added to (or its object becomes) active;
// Start runs once, before the component's first FixedUpdate or Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/contact_2d.h"
#include "engine/core/routine.h"

namespace qe {

class GameObject;
class Transform;
class Collider2D;
class Engine;

/// Maps objects and components of a template to their copies while copying, so that
/// components can re-point references that lie inside the copied hierarchy.
class CloneMap {
 public:
  void Add(const void* from, void* to) { m_map[from] = to; }
  /// The copy of `p` when it lies inside the copied hierarchy, else `p` itself.
  template <typename T>
  T* Map(T* p) const {
    auto it = m_map.find(p);
    return it == m_map.end() ? p : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const void*, void*> m_map;
};

class Component {
 public:
  Component() = default;
  /// Copies settings only; the copy belongs to no object until attached.
  Component(const Component& other) : m_enabled(other.m_enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *m_owner; }
  Transform& transform() const;
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle. Every one of these is optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The base versions tell the engine that the component has no use for the phase: the
  // frame loop then stops visiting it there (only components that override a phase are
  // called in it, after at most one call of the base version).
  virtual void FixedUpdate() { m_unusedPhases |= kFixedUpdatePhase; }
  virtual void Update() { m_unusedPhases |= kUpdatePhase; }
  virtual void LateUpdate() { m_unusedPhases |= kLateUpdatePhase; }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Contact notices (both objects of a contact get them), with when and where in the
  // step the two first touched (for Exit: the end of the step).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/, const Contact2D& /*contact*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/, const Contact2D& /*contact*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/, const Contact2D& /*contact*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/, const Contact2D& /*contact*/) {}
  virtual void OnCollisionStay2D(Collider2D& /*other*/, const Contact2D& /*contact*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/, const Contact2D& /*contact*/) {}

  /// Deep copy for template instantiation. ComponentOf<T> provides it.
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// After a whole hierarchy was copied: re-point references into the copy.
  virtual void OnCloned(const CloneMap& /*map*/) {}

  // Routines (resumable functions driven by the frame loop).
  /// Starts a routine owned by this component; it runs up to its first wait at once.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Timed calls by name.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  /// Shared with every ComponentRef to this component; it reads null once the component
  /// is deleted. Made on first use, so components nobody refers to carry none.
  std::shared_ptr<Component* const> lifeToken();

  bool awoken() const { return m_awoken; }
  bool started() const { return m_started; }
  bool pendingDestroy() const { return m_pendingDestroy; }

 private:
  friend class GameObject;
  friend class Engine;
  static constexpr std::uint8_t kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4;
  GameObject* m_owner = nullptr;
  std::shared_ptr<Component*> m_life;  ///< see lifeToken
  std::uint64_t m_order = 0;           ///< registration number with the engine: the update order
  std::uint8_t m_unusedPhases = 0;     ///< phases whose base version ran
  bool m_usedTimers = false;           ///< started a routine or a timed call once
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledCalled = false;  ///< OnEnable ran and OnDisable has not yet
  bool m_pendingDestroy = false;
};

/// CRTP base that gives a component its copy function.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace qe
