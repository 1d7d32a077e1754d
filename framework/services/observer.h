#pragma once
// The listening side of the observer pair: told when an Observable changes.
#include <any>

namespace LumoraEngine::DesignPatterns {

class Observer {
 public:
  virtual ~Observer() = default;
  /// `obj` is what the observable passed: any value, or the Observable* itself when it
  /// notified without one.
  virtual void OnChanged(const std::any& obj) = 0;

 protected:
  Observer() = default;
  Observer(const Observer&) = default;
  Observer& operator=(const Observer&) = default;
};

}  // namespace LumoraEngine::DesignPatterns
