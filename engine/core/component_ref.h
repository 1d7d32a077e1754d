#pragma once
// A reference to a component that sees it go: it reads null from the moment Destroy is
// called on the component or its object, and after the component is deleted, where a
// plain pointer would dangle. For components that point at other objects' components
// (a timer's bar and label, a sprite's camera).
//
//   qe::ComponentRef<qe::UIImage> bar = &image;
//   if (qe::UIImage* b = bar.get()) b->SetFillAmount(0.5f);
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qe {

template <typename T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* component) : m_life(component ? component->lifeToken() : nullptr) {}  // NOLINT: as a pointer
  ComponentRef& operator=(T* component) { return *this = ComponentRef(component); }

  /// The component while it lives and is not being destroyed, else null.
  T* get() const {
    Component* c = m_life ? *m_life : nullptr;
    if (!c || c->pendingDestroy() || c->gameObject().pendingDestroy()) return nullptr;
    return static_cast<T*>(c);
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// Forgets the component.
  void reset() { m_life.reset(); }

 private:
  std::shared_ptr<Component* const> m_life;
};

}  // namespace qe
