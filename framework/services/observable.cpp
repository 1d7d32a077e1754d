/*
 * Keeps a list of observer pointers and calls them in the order they were added.
 */
#include "framework/services/observable.h"

#include <algorithm>

namespace LumoraEngine::DesignPatterns {

void Observable::AddObserver(Observer* obs) { observers.push_back(obs); }

void Observable::RemoveObserver(Observer* obs) {
  if (auto it = std::find(observers.begin(), observers.end(), obs); it != observers.end()) observers.erase(it);
}

void Observable::RemoveAllObservers() { observers.clear(); }

bool Observable::HasObserver(const Observer* obs) const {
  return std::find(observers.begin(), observers.end(), obs) != observers.end();
}

void Observable::NotifyObservers(const std::any& obj) {
  // Walks by index, since OnChanged may add an observer and the growing vector would invalidate
  // iterators. One added during the pass is still told in it.
  for (std::size_t i = 0; i < observers.size(); ++i)
    if (Observer* o = observers[i]) o->OnChanged(obj);
}

void Observable::NotifyObservers() { NotifyObservers(std::any(this)); }

}  // namespace LumoraEngine::DesignPatterns
