#pragma once
// Reusable interpolations of one value type, so that starting an animation takes an
// instance from a stack instead of allocating one.
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/core/i_interpolation_pool.h"
#include "framework/core/interpolation.h"

namespace LumoraEngine::Interpolations {

template <typename T>
class InterpolationPool final : public IInterpolationPool {
 public:
  using Ptr = std::shared_ptr<Interpolation<T>>;

  /// Builds `initialCapacity` blank interpolations up front.
  explicit InterpolationPool(int initialCapacity) {
    const std::size_t n = initialCapacity > 0 ? static_cast<std::size_t>(initialCapacity) : 0;
    availables.reserve(n);
    all.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      Ptr blank = Interpolation<T>::Create(T{}, T{}, 0.f, nullptr);
      blank->mInPool = true;
      all.push_back(blank);
      availables.push_back(std::move(blank));
    }
  }

  /// The most recently returned instance (a new one when none is left), reset.
  Ptr Pop(T starts, T ends, float duration, typename Interpolation<T>::Setter setter) {
    if (availables.empty()) {
      Ptr made = Interpolation<T>::Create(starts, ends, duration, setter);
      all.push_back(made);
      availables.push_back(std::move(made));
    }
    Ptr top = std::move(availables.back());
    availables.pop_back();
    top->mInPool = false;
    top->Reset(std::move(starts), std::move(ends), duration, std::move(setter));
    return top;
  }

  /// Returns an instance for reuse; one already on the stack is not pushed again.
  void Push(Ptr interpolation) {
    if (!interpolation || interpolation->mInPool) return;
    interpolation->mInPool = true;
    availables.push_back(std::move(interpolation));
  }

  /// Forgets every instance; later Pops build new ones one at a time. Instances still
  /// held elsewhere (a caller, a run loop) live on until released.
  void Clear() override {
    for (auto& i : availables) i->mInPool = false;
    availables.clear();
    all.clear();
  }

  std::size_t AvailableCount() const { return availables.size(); }
  /// Instances this pool created since it was built or cleared.
  std::size_t Count() const { return all.size(); }

 private:
  std::vector<Ptr> availables;  ///< last in, first out
  std::vector<Ptr> all;         ///< every instance made, kept alive until Clear
};

}  // namespace LumoraEngine::Interpolations
