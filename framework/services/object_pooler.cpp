/*
 * Hands out and takes back copies of a template, holding each object as a pointer plus id so that
 * one destroyed elsewhere is noticed. MakeCopy records a copy in m_all and leaves its caller to
 * stack it (the constructor) or hand it out (Pop). Push puts objects on m_available, the stack Pop
 * takes from, and Reset rebuilds that stack from m_all.
 */
#include "framework/services/object_pooler.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "framework/core/debugger.h"

namespace LumoraEngine::DesignPatterns {

qe::GameObject* ObjectPooler::Ref::Live() const {
  // Scene objects may go with any scene load, templates with the scene object that owns them.
  const qe::Engine* e = qe::Engine::CurrentOrNull();
  // The order matters: IsAlive must pass before obj->id() reads the object, and the id then rules
  // out a newer object at the same address.
  return e && e->IsAlive(obj) && obj->id() == id ? obj : nullptr;
}

ObjectPooler::Ref ObjectPooler::RefOf(qe::GameObject& obj) { return {&obj, obj.id()}; }

ObjectPooler::ObjectPooler(std::string name, qe::GameObject& templateObject, int initialCapacity)
    : m_name(std::move(name)), m_template(RefOf(templateObject)) {
  EnsureParent();
  for (int i = 0; i < initialCapacity; ++i) {
    if (qe::GameObject* copy = MakeCopy()) m_available.push_back(RefOf(*copy));
  }
}

qe::GameObject* ObjectPooler::templateObject() const { return m_template.Live(); }
void ObjectPooler::SetTemplate(qe::GameObject& templateObject) { m_template = RefOf(templateObject); }
qe::GameObject* ObjectPooler::parent() const { return m_parent.Live(); }

// A holder lost with its scene is replaced here, so later copies get a new parent.
qe::GameObject& ObjectPooler::EnsureParent() {
  if (qe::GameObject* holder = m_parent.Live()) return *holder;
  qe::GameObject& holder = qe::Engine::Current().CreateGameObject(m_name + " Pool");
  m_parent = RefOf(holder);
  return holder;
}

qe::GameObject* ObjectPooler::MakeCopy() {
  qe::GameObject* original = m_template.Live();
  if (!original) {
    Debugger::LogError("The template of the pool {0} is gone", m_name);
    return nullptr;
  }
  qe::GameObject& holder = EnsureParent();
  qe::GameObject& copy = original->engine().Instantiate(*original, &holder.transform());
  // The number is raised before use and Clear leaves it alone: after 10 copies and a Clear, the
  // next is still "_[11]".
  copy.SetName(fmt::format("{}_[{}]", original->name(), ++m_created));
  copy.SetActive(false);
  m_all.push_back(RefOf(copy));
  return &copy;
}

qe::GameObject* ObjectPooler::Pop(const InitAction& init) {
  qe::GameObject* copy = nullptr;
  while (!copy && !m_available.empty()) {  // copies a scene load took away are skipped
    copy = m_available.back().Live();
    m_available.pop_back();
  }
  if (!copy) copy = MakeCopy();
  if (!copy) return nullptr;
  // Runs before activation, so the copy becomes active already set up.
  if (init) init(*copy);
  SetActive(copy, true);
  return copy;
}

void ObjectPooler::Push(qe::GameObject& target) {
  m_available.push_back(RefOf(target));
  SetActive(&target, false);
}

void ObjectPooler::Clear() {
  // Both lists are walked because handed-out copies are missing from m_available, while pushed
  // objects made elsewhere are missing from m_all.
  for (const Ref& r : m_available)
    if (qe::GameObject* obj = r.Live()) obj->engine().Destroy(*obj);
  for (const Ref& r : m_all)
    if (qe::GameObject* obj = r.Live()) obj->engine().Destroy(*obj);
  m_available.clear();
  m_all.clear();
}

void ObjectPooler::Reset() {
  m_available.clear();
  // Dead entries must go first, as the loop below uses r.obj unchecked.
  std::erase_if(m_all, [](const Ref& r) { return !r.Live(); });
  for (const Ref& r : m_all) {
    SetActive(r.obj, false);
    m_available.push_back(r);
  }
}

std::vector<qe::GameObject*> ObjectPooler::availableObjects() const {
  std::vector<qe::GameObject*> out;
  for (const Ref& r : m_available)
    if (qe::GameObject* obj = r.Live()) out.push_back(obj);
  return out;
}

std::vector<qe::GameObject*> ObjectPooler::allObjects() const {
  std::vector<qe::GameObject*> out;
  for (const Ref& r : m_all)
    if (qe::GameObject* obj = r.Live()) out.push_back(obj);
  return out;
}

void ObjectPooler::SetActive(qe::GameObject* target, bool value) {
  if (target) target->SetActive(value);
}

}  // namespace LumoraEngine::DesignPatterns
