#pragma once
// The type-independent face of a pool of interpolations.

namespace LumoraEngine::Interpolations {

class IInterpolationPool {
 public:
  virtual ~IInterpolationPool() = default;
  virtual void Clear() = 0;
};

}  // namespace LumoraEngine::Interpolations
