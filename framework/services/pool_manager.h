#pragma once
// One pool per tag (a template's name), made on first use and emptied on every scene
// change made through the hub.
//
//   qe::GameObject* coin = PoolManager::Pop(coinTemplate);  // Coin_[10], active
//   PoolManager::Push(*coin);                               // back into the Coin pool
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "framework/core/singleton.h"
#include "framework/services/object_pooler.h"

namespace LumoraEngine::DesignPatterns {

/// Where Pop places a copy: its world position and angle, or its local ones.
enum class Space { World = 0, Self = 1 };

class PoolManager : public Singleton<PoolManager> {
 public:
  using InitAction = ObjectPooler::InitAction;
  /// Copies a pool makes when it is created.
  static constexpr int kInitialCapacity = 10;

  std::map<std::string, std::unique_ptr<ObjectPooler>, std::less<>> poolers;
  ObjectPooler* currentPool = nullptr;  ///< the pool the last lookup found

  PoolManager() = default;
  /// A copy starts with no pools of its own.
  PoolManager(const PoolManager& other) : Singleton(other) {}

  /// A copy from the pool named after `templateObject` (made with 10 copies when absent).
  static qe::GameObject* Pop(qe::GameObject& templateObject, const InitAction& onInit);
  /// As above, placed at `position` turned by `angle` degrees, in world or local space.
  static qe::GameObject* Pop(qe::GameObject& templateObject, qe::Vec3 position, float angle, Space space);
  static qe::GameObject* Pop(qe::GameObject& templateObject);
  /// A copy from the pool registered under `tag`; null (logged) when there is none.
  static qe::GameObject* Pop(std::string_view tag, const InitAction& onInit);
  static qe::GameObject* Pop(std::string_view tag, qe::Vec3 position, float angle, Space space);
  static qe::GameObject* Pop(std::string_view tag);

  /// Returns a copy to the pool its name names ("Coin_[3]" -> Coin); an object of no
  /// pool gets a new pool of copies of itself and joins it.
  static void Push(qe::GameObject& target);
  static void ResetPoolWithTag(std::string_view tag);
  static void ResetAllPools();
  /// Destroys every copy; the pools stay registered, empty.
  static void ClearAllPools();

  /// The tag an object's name belongs to: "Coin_[3]" -> "Coin", "Bomb" -> "Bomb".
  static std::string TagOf(std::string_view name);
  /// The pool registered under `tag`, or null (no log).
  static ObjectPooler* FindPool(std::string_view tag);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreatePool(const std::string& tag, std::unique_ptr<ObjectPooler> pool);
  /// Logs that there is no pool when there is none.
  ObjectPooler* GetPool(std::string_view tag);
  static InitAction Placer(qe::Vec3 position, float angle, Space space);
};

}  // namespace LumoraEngine::DesignPatterns
