#pragma once
// Base of every scene-wide framework component: the first access to Instance() finds
// the component in the loaded scene or creates an object carrying it, and in play mode
// that object survives scene loads. Duplicates are logged on the first lookup and then
// removed one per access.
//
//   class SoundManager : public Singleton<SoundManager> { ... };
//   SoundManager::Instance().PlayMusic();
#include <mutex>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/core/debugger.h"
#include "framework/core/editor_hooks.h"
#include "framework/core/type_name.h"

namespace LumoraEngine::DesignPatterns {

template <typename T>
class Singleton : public qe::ComponentOf<T> {
 public:
  /// The one instance, found or created. Throws std::logic_error without a running engine.
  static T& Instance() {
    // Re-entrant: the new component's enable step reads Instance() while this call
    // is still creating it.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    qe::Engine* engine = qe::Engine::CurrentOrNull();
    if (!engine) throw std::logic_error(Utils::TypeFullName<T>() + " instance needs a running engine");
    if (!Usable(_instance)) {
      Assign(nullptr);
      const std::vector<T*> found = FindLive(*engine);
      if (!found.empty()) Assign(found.front());
      if (found.size() > 1) {
        _maybeDuplicate = true;  // removed one per access from the next one on
        Debugger::LogError("[Singleton]- There should never be more than 1 singleton! ");
        return *_instance;
      }
      if (!_instance) {
        qe::GameObject& obj = engine->CreateGameObject(Utils::TypeFullName<T>());
        T& created = obj.template AddComponent<T>();
        Assign(&created);
      }
      if (EditorHooks::IsPlaying()) engine->DontDestroyOnLoad(_instance->gameObject());
    } else if (_maybeDuplicate) {
      RemoveOneDuplicate(*engine);
    }
    return *_instance;
  }

  /// True when the loaded scene holds no (live, active) component of type T.
  static bool IsMissingInScene() {
    qe::Engine* engine = qe::Engine::CurrentOrNull();
    return !engine || FindLive(*engine).empty();
  }

  /// Destroys the instance's scene object, if there is an instance.
  static void DestroySingleton() {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!Usable(_instance)) return;
    T* doomed = _instance;
    Assign(nullptr);
    doomed->gameObject().engine().Destroy(doomed->gameObject());
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton& other) : qe::ComponentOf<T>(other) {}
  ~Singleton() override {
    if (_instanceBase == this) Assign(nullptr);
  }

  /// The enable step: records the instance and marks its object's name.
  void OnEnable() override {
    // A component of T came alive: the next accesses look for duplicates again. Until
    // then an access searches nothing (it is on hot paths: a text lookup per landing).
    _maybeDuplicate = true;
    T& instance = Instance();
    Assign(&instance);
    qe::GameObject& obj = instance.gameObject();
    obj.SetName(obj.name() + " (Singleton)");
  }

  /// The instance when one is alive, without searching the scene or creating one
  /// (for the hot paths of derived classes and for teardown).
  static T* ExistingInstance() { return Usable(_instance) ? _instance : nullptr; }

 private:
  static bool Usable(const T* c) { return c && !c->pendingDestroy() && !c->gameObject().pendingDestroy(); }

  /// Components of type T in the loaded scene, leaving out those already destroyed.
  static std::vector<T*> FindLive(const qe::Engine& engine) {
    std::vector<T*> all = engine.template FindObjectsOfType<T>();
    std::erase_if(all, [](const T* c) { return !Usable(c); });
    return all;
  }

  static void RemoveOneDuplicate(qe::Engine& engine) {
    _maybeDuplicate = false;  // until a duplicate is found below
    for (T* other : FindLive(engine)) {
      if (other == _instance) continue;
      // A duplicate on the instance's own object goes alone, so the instance stays.
      if (&other->gameObject() == &_instance->gameObject()) {
        engine.Destroy(*other);
      } else {
        engine.Destroy(other->gameObject());
      }
      _maybeDuplicate = true;  // there may be more: one goes per access
      return;
    }
  }

  static void Assign(T* instance) {
    _instance = instance;
    _instanceBase = instance;
  }

  static inline T* _instance = nullptr;
  static inline bool _maybeDuplicate = false;  ///< a T was enabled since the last search found none
  static inline const Singleton* _instanceBase = nullptr;  ///< the same object, seen as this base
  static inline const std::type_info* _type = &typeid(T);
  static inline std::recursive_mutex _lock;
};

}  // namespace LumoraEngine::DesignPatterns
