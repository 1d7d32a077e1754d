#pragma once
// The class-wide list that localized components of one kind join when they start, so the
// manager can re-apply the language to all of them, in start order, after a change.
// A destroyed component leaves a null entry rather than a dangling one.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace LumoraEngine::Localization {

template <typename T>
class LocalizedRegistry {
 public:
  /// Null before the first registration.
  const std::vector<T*>* List() const { return m_list.get(); }
  void Add(T* c) {
    if (!m_list) m_list = std::make_unique<std::vector<T*>>();
    if (std::find(m_list->begin(), m_list->end(), c) == m_list->end()) m_list->push_back(c);
  }
  void Remove(T* c) {
    if (m_list) std::replace(m_list->begin(), m_list->end(), c, static_cast<T*>(nullptr));
  }
  /// Calls `apply` on every live entry. An index loop: a refresh may start components that register.
  template <typename F>
  void ForEachLive(F&& apply) {
    if (!m_list) return;
    for (std::size_t i = 0; i < m_list->size(); ++i) {
      T* c = (*m_list)[i];
      if (!c || c->pendingDestroy() || c->gameObject().pendingDestroy()) continue;
      apply(*c);
    }
  }

 private:
  std::unique_ptr<std::vector<T*>> m_list;
};

/// Brings the manager in from its template when none is in the scene yet, and then calls
/// `apply` once it is ready, unless `alive` says the component is gone by then.
void ApplyWhenLocalizationReady(std::weak_ptr<bool> alive, std::function<void()> apply);

}  // namespace LumoraEngine::Localization
