#pragma once
// Operations on lists (std::vector).
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace LumoraEngine::Extensions {

struct ListExtensions {
  /// Calls `action` on every element in order, then `callback` if given. The count is
  /// read again at every step, so elements the action appends are visited too.
  template <typename TSource, typename Action>
  static void For(std::vector<TSource>& list, Action action, const std::function<void()>& callback = {}) {
    for (std::size_t i = 0; i < list.size(); ++i) std::invoke(action, list[i]);
    if (callback) callback();
  }

  /// Shuffles in place with the engine's shared random generator (each of the n!
  /// orders equally likely) and returns the same list.
  template <typename TSource>
  static std::vector<TSource>& Shuffle(std::vector<TSource>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
      const int j = qe::SharedRandom().Range(i, n);  // [i, n - 1]
      if (i != j) std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    return list;
  }

  /// True when at least one element satisfies `predicate`; false for an empty list.
  template <typename TSource, typename Predicate>
  static bool TrueForAny(const std::vector<TSource>& list, Predicate predicate) {
    for (const auto& e : list)
      if (std::invoke(predicate, e)) return true;
    return false;
  }

  /// A new list of the elements for which `predicate` holds, in order.
  template <typename TSource, typename Predicate>
  static std::vector<TSource> Where(const std::vector<TSource>& list, Predicate predicate) {
    std::vector<TSource> out;
    for (const auto& e : list)
      if (std::invoke(predicate, e)) out.push_back(e);
    return out;
  }
};

}  // namespace LumoraEngine::Extensions
