#pragma once
// One pool of copies of one template. Copies are made ahead of time under a holder
// object ("Coin Pool"), named after the template and their creation number ("Coin_[3]"),
// handed out active and taken back inactive.
//
// Copies and the holder are scene objects: a scene load that takes them away leaves
// the pool with fewer copies, never with dangling ones (each is checked before use).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qe {
class GameObject;
}

namespace LumoraEngine::DesignPatterns {

class ObjectPooler {
 public:
  using InitAction = std::function<void(qe::GameObject&)>;

  /// Makes the holder `name` + " Pool" and `initialCapacity` copies of `templateObject`.
  ObjectPooler(std::string name, qe::GameObject& templateObject, int initialCapacity);

  /// A copy: the top of the stack, or a new one when the stack is empty. `init` gets it
  /// while it is still inactive; it is returned active. Null (logged) when the template
  /// is gone.
  qe::GameObject* Pop(const InitAction& init = {});
  /// Puts `target` on the stack and deactivates it. Nothing checks where it came from.
  void Push(qe::GameObject& target);
  /// Destroys every copy, available or handed out, and forgets them.
  void Clear();
  /// Takes every copy back: all inactive and available, the last made on top.
  void Reset();

  const std::string& name() const { return m_name; }
  qe::GameObject* templateObject() const;
  /// Uses `templateObject` for the copies made from now on.
  void SetTemplate(qe::GameObject& templateObject);
  qe::GameObject* parent() const;
  /// Copies ready to hand out, bottom first (the last one is popped next).
  std::vector<qe::GameObject*> availableObjects() const;
  /// Every live copy, in creation order.
  std::vector<qe::GameObject*> allObjects() const;
  /// Copies made so far (the next copy is number createdCount() + 1).
  int createdCount() const { return m_created; }

 protected:
  static void SetActive(qe::GameObject* target, bool value);

 private:
  /// A scene object and the id it had, so a freed one is never taken for it.
  struct Ref {
    qe::GameObject* obj = nullptr;
    std::uint64_t id = 0;
    qe::GameObject* Live() const;
    bool operator==(const Ref&) const = default;
  };
  qe::GameObject* MakeCopy();
  qe::GameObject& EnsureParent();
  static Ref RefOf(qe::GameObject& obj);

  std::string m_name;
  Ref m_template;
  Ref m_parent;
  std::vector<Ref> m_available;  ///< a stack: the back is the top
  std::vector<Ref> m_all;
  int m_created = 0;
};

}  // namespace LumoraEngine::DesignPatterns
