/*
 * Routes pop and push requests to one pool per tag. Popping by template uses the template's name
 * as the tag and creates a missing pool, while popping by tag gives null when there is none. Push
 * works out the tag from the object's name, so a copy must keep the name its pool gave it to find
 * its way back. The overloads with a position turn it into an init action, which the pool runs
 * before it activates the copy.
 */
#include "framework/services/pool_manager.h"

#include "engine/core/game_object.h"
#include "framework/core/debugger.h"
#include "framework/core/lumora.h"

namespace LumoraEngine::DesignPatterns {

namespace {
/// Owner tag of the scene-change subscription, shared by every manager so that it is
/// made once however many managers were created.
const int kClearPools = 0;
}  // namespace

void PoolManager::Awake() {
  Lumora::onSceneChanged.UnsubscribeOwner(&kClearPools);
  // The lambda looks up the pools through Instance when it runs and holds no pointer to the
  // manager that subscribed.
  Lumora::onSceneChanged.Subscribe([] { ClearAllPools(); }, &kClearPools);
}

void PoolManager::OnDestroy() {
  // Only the last manager takes the subscription away.
  if (ExistingInstance() == this || !ExistingInstance()) Lumora::onSceneChanged.UnsubscribeOwner(&kClearPools);
}

void PoolManager::CreatePool(const std::string& tag, std::unique_ptr<ObjectPooler> pool) {
  poolers[tag] = std::move(pool);
}

ObjectPooler* PoolManager::GetPool(std::string_view tag) {
  // Cleared before the lookup so that a failed one does not leave the previous pool current.
  currentPool = nullptr;
  if (auto it = poolers.find(tag); it != poolers.end()) currentPool = it->second.get();
  if (!currentPool) Debugger::LogError("There is no pool for the object named {0}", gameObject(), std::string(tag));
  return currentPool;
}

// Unlike GetPool, this leaves currentPool as it was.
ObjectPooler* PoolManager::FindPool(std::string_view tag) {
  PoolManager& self = Instance();
  auto it = self.poolers.find(tag);
  return it == self.poolers.end() ? nullptr : it->second.get();
}

std::string PoolManager::TagOf(std::string_view name) {
  if (!name.empty() && name.back() == ']') {
    // Cutting at the last '_' keeps underscores in the template's own name: "Gold_Coin_[12]" gives
    // "Gold_Coin". A name that ends in ']' but has no '_' is kept whole.
    if (const auto cut = name.rfind('_'); cut != std::string_view::npos) return std::string(name.substr(0, cut));
  }
  return std::string(name);
}

PoolManager::InitAction PoolManager::Placer(qe::Vec3 position, float angle, Space space) {
  // Captured by value, because the action runs after Placer has returned.
  return [position, angle, space](qe::GameObject& copy) {
    qe::Transform& t = copy.transform();
    if (space == Space::World) {
      t.SetPosition(position);
      t.SetEulerZ(angle);
    } else {
      t.SetLocalPosition(position);
      t.SetLocalEulerZ(angle);
    }
  };
}

qe::GameObject* PoolManager::Pop(qe::GameObject& templateObject, const InitAction& onInit) {
  PoolManager& self = Instance();
  const std::string& tag = templateObject.name();
  ObjectPooler* pool = FindPool(tag);
  if (!pool) {
    self.CreatePool(tag, std::make_unique<ObjectPooler>(tag, templateObject, kInitialCapacity));
    pool = FindPool(tag);
  } else if (!pool->templateObject()) {
    pool->SetTemplate(templateObject);  // the old template went with its scene
  }
  self.currentPool = pool;
  return pool->Pop(onInit);
}

qe::GameObject* PoolManager::Pop(qe::GameObject& templateObject, qe::Vec3 position, float angle, Space space) {
  return Pop(templateObject, Placer(position, angle, space));
}

qe::GameObject* PoolManager::Pop(qe::GameObject& templateObject) {
  // A plain Pop still places the copy, at the world origin with angle 0, so a reused copy does not
  // keep the place it was pushed from.
  return Pop(templateObject, qe::Vec3{0, 0, 0}, 0.f, Space::World);
}

qe::GameObject* PoolManager::Pop(std::string_view tag, const InitAction& onInit) {
  ObjectPooler* pool = Instance().GetPool(tag);
  return pool ? pool->Pop(onInit) : nullptr;
}

qe::GameObject* PoolManager::Pop(std::string_view tag, qe::Vec3 position, float angle, Space space) {
  return Pop(tag, Placer(position, angle, space));
}

qe::GameObject* PoolManager::Pop(std::string_view tag) { return Pop(tag, qe::Vec3{0, 0, 0}, 0.f, Space::World); }

void PoolManager::Push(qe::GameObject& target) {
  PoolManager& self = Instance();
  const std::string tag = TagOf(target.name());
  ObjectPooler* pool = FindPool(tag);
  if (!pool) {
    // The returned object serves as the template of its new pool.
    self.CreatePool(tag, std::make_unique<ObjectPooler>(tag, target, kInitialCapacity));
    pool = FindPool(tag);
  }
  // When the pool was made just above, its ten ready copies are already on the stack, so target
  // lands on top and the next Pop returns it.
  pool->Push(target);
}

void PoolManager::ResetPoolWithTag(std::string_view tag) {
  if (ObjectPooler* pool = Instance().GetPool(tag)) pool->Reset();
}

void PoolManager::ResetAllPools() {
  for (auto& [tag, pool] : Instance().poolers) pool->Reset();
}

void PoolManager::ClearAllPools() {
  for (auto& [tag, pool] : Instance().poolers) pool->Clear();
}

}  // namespace LumoraEngine::DesignPatterns
