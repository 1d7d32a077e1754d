#pragma once
// A scene object: name, tag, active flag, a transform and an ordered list of components.
// Objects are owned by the Engine; destruction happens at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/transform.h"

namespace qe {

class Engine;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name, bool isTemplate);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }

  bool activeSelf() const { return m_activeSelf; }
  /// True when this object and every ancestor is active (templates never are).
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Engine& engine() const { return *m_engine; }
  std::uint64_t id() const { return m_id; }
  bool isTemplate() const { return m_isTemplate; }
  bool pendingDestroy() const { return m_pendingDestroy; }
  /// "Root/Child/Leaf", as the driver names objects.
  std::string Path() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->pendingDestroy()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
    return out;
  }
  /// Depth first, this object first; inactive objects only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : m_transform.children())
      if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The same into `out` (cleared first), so that a caller's buffer keeps its capacity.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : m_components)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->pendingDestroy()) out.push_back(t);
    for (Transform* c : m_transform.children()) c->gameObject().CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  /// Runs Awake/OnEnable or OnDisable on the subtree when the hierarchy activity changed.
  void OnHierarchyActiveMaybeChanged(bool wasActive);
  void ActivateTree();
  void DeactivateTree();

  Engine* m_engine;
  std::string m_name;
  std::string m_tag = "Untagged";
  bool m_activeSelf = true;
  bool m_isTemplate;
  bool m_pendingDestroy = false;
  bool m_dontDestroyOnLoad = false;
  bool m_ownsTemplates = false;  ///< templates made with this object as owner go with it
  std::uint64_t m_id;
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace qe
