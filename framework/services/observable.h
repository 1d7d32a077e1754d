#pragma once
// A scene component that tells its observers, in subscription order, when it changes.
// Observers are not owned: remove one before it is destroyed.
#include <any>
#include <vector>

#include "engine/core/component.h"
#include "framework/services/observer.h"

namespace LumoraEngine::DesignPatterns {

class Observable : public qe::ComponentOf<Observable> {
 public:
  Observable() = default;
  /// A copy starts with no observers: subscriptions belong to the original.
  Observable(const Observable& other) : qe::ComponentOf<Observable>(other) {}

  /// Appends `obs` (an observer added twice is told twice).
  void AddObserver(Observer* obs);
  /// Removes the first occurrence of `obs`.
  void RemoveObserver(Observer* obs);
  void RemoveAllObservers();
  bool HasObserver(const Observer* obs) const;
  /// Calls OnChanged(obj) on each observer in order. The count is read again at every
  /// step, so an observer removed meanwhile shortens the pass.
  void NotifyObservers(const std::any& obj);
  /// NotifyObservers with this observable (as Observable*) as the object.
  void NotifyObservers();

  const std::vector<Observer*>& Observers() const { return observers; }

 private:
  std::vector<Observer*> observers;
};

}  // namespace LumoraEngine::DesignPatterns
