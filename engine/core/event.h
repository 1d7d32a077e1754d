#pragma once
// A typed multicast event: handlers subscribe and unsubscribe at any time, even while
// the event is being raised; raising with no subscribers does nothing.
#include <functional>
#include <vector>

namespace qe {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; `owner` lets a subscriber remove all of its handlers at once.
  int Subscribe(Handler handler, const void* owner = nullptr) {
    m_entries.push_back({m_nextId, owner, std::move(handler), false});
    return m_nextId++;
  }
  /// Removing a handler that is not subscribed does nothing.
  void Unsubscribe(int id) {
    for (auto& e : m_entries)
      if (e.id == id) e.removed = true;
    Compact();
  }
  void UnsubscribeOwner(const void* owner) {
    for (auto& e : m_entries)
      if (e.owner == owner) e.removed = true;
    Compact();
  }
  void Clear() {
    for (auto& e : m_entries) e.removed = true;
    Compact();
  }
  bool Empty() const {
    for (auto& e : m_entries)
      if (!e.removed) return false;
    return true;
  }
  int Count() const {
    int n = 0;
    for (auto& e : m_entries) n += e.removed ? 0 : 1;
    return n;
  }

  /// Calls the handlers present when raising began, in subscription order.
  void Invoke(Args... args) {
    ++m_depth;
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (m_entries[i].removed) continue;
      Handler h = m_entries[i].fn;  // the vector may grow during the call
      h(args...);
    }
    --m_depth;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    int id;
    const void* owner;
    Handler fn;
    bool removed;
  };
  void Compact() {
    if (m_depth > 0) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
  }
  std::vector<Entry> m_entries;
  int m_nextId = 1;
  int m_depth = 0;
};

}  // namespace qe
