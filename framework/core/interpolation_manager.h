#pragma once
// The hub's pools of interpolations, one per value type, made on first use.
#include <map>
#include <memory>
#include <typeindex>

#include "framework/core/i_interpolation_pool.h"
#include "framework/core/interpolation_pool.h"

namespace LumoraEngine::Interpolations {

class InterpolationManager {
 public:
  /// Size of a pool when it is made.
  static constexpr int kInitialPoolCapacity = 5;

  template <typename T>
  std::shared_ptr<Interpolation<T>> Pop(T starts, T ends, float duration, typename Interpolation<T>::Setter setter) {
    auto& slot = pools[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<InterpolationPool<T>>(kInitialPoolCapacity);
    return static_cast<InterpolationPool<T>&>(*slot).Pop(std::move(starts), std::move(ends), duration,
                                                         std::move(setter));
  }

  /// Back to its pool; dropped when there is no pool for T.
  template <typename T>
  void Push(Interpolation<T>& interpolation) {
    if (InterpolationPool<T>* pool = Pool<T>()) pool->Push(interpolation.shared_from_this());
  }

  /// Clears every pool; the pools stay registered.
  void Clear();

  /// The pool of T, or null before the first Pop of T.
  template <typename T>
  InterpolationPool<T>* Pool() const {
    auto it = pools.find(std::type_index(typeid(T)));
    return it == pools.end() ? nullptr : static_cast<InterpolationPool<T>*>(it->second.get());
  }

 private:
  std::map<std::type_index, std::unique_ptr<IInterpolationPool>> pools;
};

}  // namespace LumoraEngine::Interpolations
