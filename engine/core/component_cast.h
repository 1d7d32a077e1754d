#pragma once
// Finding components by type without a dynamic_cast per look-up. Every component class has
// a type id (its std::type_info, read through the vtable); whether objects of that class
// are a T is worked out once with dynamic_cast and then remembered in a small per-thread
// table for T, so that GetComponent<T> in the frame loop costs a load and a compare.
#include <cstdint>
#include <typeinfo>

#include "engine/core/component.h"

namespace qe {

/// `c` as a T, or null when it is not one. Same answer as dynamic_cast<T*>(c).
template <typename T>
T* ComponentCast(Component* c) {
  struct Entry {
    const std::type_info* type = nullptr;
    bool isT = false;
  };
  // Eight classes remembered per T; a class that collides just takes the slot over.
  static thread_local Entry table[8];
  const std::type_info* type = &typeid(*c);
  Entry& e = table[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 7];
  // A type_info object stands for one class, so a hit is exact; two objects for the same
  // class would only cost a miss.
  if (e.type == type) return e.isT ? static_cast<T*>(c) : nullptr;
  T* t = dynamic_cast<T*>(c);
  e = {type, t != nullptr};
  return t;
}

}  // namespace qe
