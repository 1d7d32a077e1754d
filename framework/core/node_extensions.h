#pragma once
// Tests over the ancestors of a scene node (an object's transform). The node itself is
// never tested.
#include <functional>

#include "engine/core/transform.h"
#include "framework/core/extensions.h"

namespace LumoraEngine::Extensions {

struct NodeExtensions {
  /// True when `predicate` holds for at least one ancestor; false for a root.
  template <typename Predicate>
  static bool TrueForAnyParent(const qe::Transform& node, Predicate predicate) {
    for (const qe::Transform* p = node.parent(); p; p = p->parent())
      if (std::invoke(predicate, *p)) return true;
    return false;
  }

  /// True when `predicate` holds for every ancestor; true for a root.
  template <typename Predicate>
  static bool TrueForAllParent(const qe::Transform& node, Predicate predicate) {
    return !TrueForAnyParent(node, Extensions::Not(std::move(predicate)));
  }
};

}  // namespace LumoraEngine::Extensions
