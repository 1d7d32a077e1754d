#pragma once
// How callers hold a running interpolation, whatever its value type. Both operations
// return the interpolation itself so that calls chain.
#include <functional>

namespace LumoraEngine::Interpolations {

class Interpolable {
 public:
  /// A callback that receives the interpolation it belongs to.
  using Callback = std::function<void(Interpolable&)>;

  virtual ~Interpolable() = default;
  virtual Interpolable& Start() = 0;
  /// Adds a handler run at the end of every cycle, after those added before.
  virtual Interpolable& OnComplete(Callback action) = 0;

 protected:
  Interpolable() = default;
  Interpolable(const Interpolable&) = default;
  Interpolable& operator=(const Interpolable&) = default;
};

}  // namespace LumoraEngine::Interpolations
