#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace qe {

namespace {
std::uint64_t NextObjectId() {
  static std::uint64_t next = 0;
  return ++next;
}
}  // namespace

GameObject::GameObject(Engine& engine, std::string name, bool isTemplate)
    : m_engine(&engine), m_name(std::move(name)), m_isTemplate(isTemplate), m_id(NextObjectId()), m_transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  if (m_isTemplate) return false;
  for (const Transform* t = &m_transform; t; t = t->parent())
    if (!t->gameObject().m_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, so no
  // callbacks run.
  const bool was = activeInHierarchy();
  m_activeSelf = active;
  OnHierarchyActiveMaybeChanged(was);
}

std::string GameObject::Path() const {
  std::string p = m_name;
  for (const Transform* t = m_transform.parent(); t; t = t->parent()) p = t->gameObject().m_name + "/" + p;
  return p;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.m_owner = this;
  m_components.push_back(std::move(c));
  if (m_isTemplate) return;
  m_engine->RegisterComponent(ref);
  if (activeInHierarchy()) m_engine->RunAwakeAndEnable(ref);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now && !wasActive) ActivateTree();
  if (!now && wasActive) DeactivateTree();
}

namespace {
/// The children of every level of a tree walk, taken before the walk goes down (a
/// component may reparent or destroy them), on one stack whose room is kept: turning a
/// tree on or off in play allocates nothing. Main thread only.
std::vector<Transform*>& WalkStack() {
  static std::vector<Transform*> stack;
  return stack;
}

/// Runs `visit` on each child of `t` as they were when called.
template <typename Visit>
void ForEachChildSnapshot(const Transform& t, Visit visit) {
  std::vector<Transform*>& stack = WalkStack();
  const std::size_t base = stack.size();
  stack.insert(stack.end(), t.children().begin(), t.children().end());
  const std::size_t end = stack.size();
  for (std::size_t k = base; k < end; ++k) visit(*stack[k]);  // by index: deeper levels may grow the stack
  stack.resize(base);
}
}  // namespace

void GameObject::ActivateTree() {
  const std::size_t n = m_components.size();  // components added by Awake are handled by Attach
  for (std::size_t i = 0; i < n && i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (!c->pendingDestroy()) m_engine->RunAwakeAndEnable(*c);
    if (!activeInHierarchy()) return;  // a component turned its object off again
  }
  ForEachChildSnapshot(m_transform, [](Transform& child) {
    if (child.gameObject().m_activeSelf) child.gameObject().ActivateTree();
  });
}

void GameObject::DeactivateTree() {
  const std::size_t n = m_components.size();
  for (std::size_t i = 0; i < n && i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    m_engine->RunDisable(*c);
    m_engine->StopAllRoutines(*c);  // routines end with their object's activity
  }
  ForEachChildSnapshot(m_transform, [](Transform& child) {
    if (child.gameObject().m_activeSelf) child.gameObject().DeactivateTree();
  });
}

}  // namespace qe
