/*
 * Checks that pooled copies of a template are made in a first batch of ten, handed out from the
 * top of a stack and taken back by push or reset. The template's name ties it together: "Coin" is
 * the pool's tag, "Coin Pool" the holder object and "Coin_[n]" the copies. Pop creates the pool on
 * first use, so tests that look up the pool or its holder pop or push first.
 */
#include "framework/services/pool_manager.h"

#include <gtest/gtest.h>

#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

using DesignPatterns::ObjectPooler;
using DesignPatterns::PoolManager;
using DesignPatterns::Space;

class PoolManagerTest : public ServicesTest {
 protected:
  qe::GameObject& coin = engine.CreateTemplate("Coin");

  static std::vector<std::string> Names(const std::vector<qe::GameObject*>& objs) {
    std::vector<std::string> out;
    for (auto* o : objs) out.push_back(o->name());
    return out;
  }
};

TEST_F(PoolManagerTest, TheFirstPopMakesTenCopiesUnderAHolderAndHandsOutTheLast) {
  // The template is moved away from the origin to show that a plain Pop places the copy at zero
  // and does not inherit the template's position.
  coin.transform().SetPosition({3, 4, 0});
  qe::GameObject* got = PoolManager::Pop(coin);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->name(), "Coin_[10]");
  EXPECT_TRUE(got->activeSelf());
  EXPECT_EQ(got->transform().position(), (qe::Vec3{0, 0, 0}));
  qe::GameObject* holder = engine.Find("Coin Pool");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(&got->transform().parent()->gameObject(), holder);
  ObjectPooler* pool = PoolManager::FindPool("Coin");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->allObjects().size(), 10u);
  EXPECT_EQ(pool->availableObjects().size(), 9u);
  for (auto* o : pool->availableObjects()) EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(pool->allObjects().front()->name(), "Coin_[1]");
}

TEST_F(PoolManagerTest, AnEmptyPoolMakesAnotherCopyAndAPushedCopyComesBackFirst) {
  std::vector<qe::GameObject*> out;
  // Ten pops use up the first batch, and the eleventh adds a single copy.
  for (int i = 0; i < 11; ++i) out.push_back(PoolManager::Pop(coin));
  EXPECT_EQ(out.back()->name(), "Coin_[11]");
  qe::GameObject* fourth = engine.FindIncludingInactive("Coin Pool/Coin_[4]");
  ASSERT_NE(fourth, nullptr);
  PoolManager::Push(*fourth);
  EXPECT_FALSE(fourth->activeSelf());
  EXPECT_EQ(PoolManager::Pop(coin), fourth);
}

TEST_F(PoolManagerTest, ResetTakesEveryCopyBack) {
  for (int i = 0; i < 3; ++i) PoolManager::Pop(coin);
  PoolManager::ResetPoolWithTag("Coin");
  ObjectPooler* pool = PoolManager::FindPool("Coin");
  EXPECT_EQ(pool->availableObjects().size(), 10u);
  for (auto* o : pool->allObjects()) EXPECT_FALSE(o->activeSelf());
  // The pops handed out 10, 9 and 8. Reset restores the order of creation, so 10 is on top again,
  // not 8, the last one taken.
  EXPECT_EQ(PoolManager::Pop(coin)->name(), "Coin_[10]");  // the last made is on top
}

TEST_F(PoolManagerTest, PushingAnObjectOfNoPoolMakesAPoolOfItsCopies) {
  qe::GameObject& bomb = engine.CreateGameObject("Bomb");
  PoolManager::Push(bomb);
  ObjectPooler* pool = PoolManager::FindPool("Bomb");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->allObjects().size(), 10u);
  // The ten copies plus the pushed original, which is available but not listed among the pool's
  // own objects.
  EXPECT_EQ(pool->availableObjects().size(), 11u);
  EXPECT_FALSE(bomb.activeSelf());
  EXPECT_EQ(PoolManager::Pop("Bomb"), &bomb);  // a tag pops from the pool it names
}

TEST_F(PoolManagerTest, LocalSpacePlacesTheCopyRelativeToItsHolder) {
  // The first pop creates the holder, which must exist before it can be moved. With the holder at
  // x = 10, local x = 1 ends up at world x = 11, while Space::World ignores the holder.
  PoolManager::Pop(coin);
  engine.Find("Coin Pool")->transform().SetPosition({10, 0, 0});
  qe::GameObject* local = PoolManager::Pop(coin, {1, 2, 0}, 90, Space::Self);
  EXPECT_EQ(local->transform().localPosition(), (qe::Vec3{1, 2, 0}));
  EXPECT_EQ(local->transform().position(), (qe::Vec3{11, 2, 0}));
  qe::GameObject* world = PoolManager::Pop(coin, {1, 2, 0}, 90, Space::World);
  EXPECT_EQ(world->transform().position(), (qe::Vec3{1, 2, 0}));
  EXPECT_FLOAT_EQ(world->transform().eulerZ(), 90);
}

TEST_F(PoolManagerTest, AnUnknownTagIsNothingToDo) {
  // A tag alone gives no template to copy, so Pop cannot create a pool; the last check shows that
  // neither call registered one.
  EXPECT_EQ(PoolManager::Pop("Ghost"), nullptr);
  PoolManager::ResetPoolWithTag("Ghost");
  EXPECT_EQ(PoolManager::FindPool("Ghost"), nullptr);
}

TEST_F(PoolManagerTest, ASceneChangeEmptiesThePoolsAndTheyWorkAgainAfterIt) {
  engine.RegisterScene("Next", [](qe::Engine&) {});
  PoolManager::Pop(coin);
  Lumora::LoadLevelAfterDelay("Next", 0);
  Frames(2);
  ObjectPooler* pool = PoolManager::FindPool("Coin");
  ASSERT_NE(pool, nullptr);  // still registered, empty
  EXPECT_TRUE(pool->allObjects().empty());
  EXPECT_EQ(engine.Find("Coin Pool"), nullptr);
  qe::GameObject* again = PoolManager::Pop(coin);
  ASSERT_NE(again, nullptr);
  // Numbering goes on after the first ten, and the emptied pool grows by one copy; a new batch of
  // ten would hand out "Coin_[20]".
  EXPECT_EQ(again->name(), "Coin_[11]");
  EXPECT_NE(engine.Find("Coin Pool"), nullptr);
}

TEST_F(PoolManagerTest, TagsDropTheCopyNumber) {
  // Only a full "_[n]" ending is removed: the inner underscore of "Big_Coin" stays, and a lone "]"
  // is left as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"Coin_[3]", "Coin"}, {"Big_Coin_[12]", "Big_Coin"}, {"Bomb", "Bomb"}, {"Odd]", "Odd]"}, {"", ""}};
  for (const auto& [name, tag] : cases) EXPECT_EQ(PoolManager::TagOf(name), tag) << name;
}

}  // namespace
}  // namespace LumoraEngine::testing
