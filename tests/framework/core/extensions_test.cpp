/*
 * Runs the small helpers for truth values, sequences, arrays, lists and transform parents on short
 * literal inputs and compares the results. Where the number or order of calls matters, the
 * callbacks count or record into locals. The tests share no fixture, but the shuffle test reseeds
 * the engine-wide random source, and the parent test builds its own engine with a three-level
 * hierarchy.
 */
#include "framework/core/extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "framework/core/array_extensions.h"
#include "framework/core/list_extensions.h"
#include "framework/core/node_extensions.h"

namespace LumoraEngine::Extensions {
namespace {

using Pair = std::pair<std::string, int>;

TEST(Extensions, ToBoolAndNot) {
  EXPECT_FALSE(Extensions::ToBool(0));
  EXPECT_TRUE(Extensions::ToBool(-3));
  auto even = [](int n) { return n % 2 == 0; };
  auto odd = Extensions::Not(even);
  EXPECT_TRUE(odd(3));
  EXPECT_FALSE(odd(4));
}

TEST(Extensions, DistinctByKeepsTheFirstOfEachKeyLazilyAndAfresh) {
  std::vector<Pair> source{{"a", 1}, {"b", 2}, {"c", 1}};
  int reads = 0;
  // The key function counts its own calls, so reads shows exactly when an element is looked at.
  auto distinct = Extensions::DistinctBy(source, [&reads](const Pair& p) {
    ++reads;
    return p.second;
  });
  EXPECT_EQ(reads, 0) << "nothing read before enumeration";
  std::vector<Pair> first(distinct.begin(), distinct.end());
  // "c" is dropped because "a" already took key 1.
  EXPECT_EQ(first, (std::vector<Pair>{{"a", 1}, {"b", 2}}));
  // The source changes and the result is walked again: a fresh pass with no seen keys.
  source.push_back({"d", 3});
  // The push_back may have moved the vector's storage, so the result must ask the source for its
  // iterators at each walk and not keep old ones.
  std::vector<Pair> second;
  for (const Pair& p : distinct) second.push_back(p);
  EXPECT_EQ(second, (std::vector<Pair>{{"a", 1}, {"b", 2}, {"d", 3}}));
  // Walking only the head reads only the head.
  reads = 0;
  auto it = distinct.begin();
  EXPECT_EQ((*it).first, "a");
  EXPECT_EQ(reads, 1);

  // The source is a temporary that is gone after this statement, so the result has to own it.
  auto owned = Extensions::DistinctBy(std::vector<int>{3, 1, 3, 2, 1}, [](int n) { return n; });
  EXPECT_EQ(std::vector<int>(owned.begin(), owned.end()), (std::vector<int>{3, 1, 2}));
}

TEST(ArrayExtensions, FirstSelectWhere) {
  const std::array<int, 5> a{4, 7, 10, 13, 16};
  EXPECT_EQ(ArrayExtensions::First(a, [](int n) { return n > 8; }), 10);
  // A caller cannot tell this 0 from a matching element that is 0.
  EXPECT_EQ(ArrayExtensions::First(a, [](int n) { return n > 100; }), 0) << "default value";
  const std::vector<const char*> names{"x", "y"};
  EXPECT_EQ(ArrayExtensions::First(names, [](const char*) { return false; }), nullptr);
  EXPECT_EQ(ArrayExtensions::Select(a, [](int n) { return std::to_string(n); }),
            (std::vector<std::string>{"4", "7", "10", "13", "16"}));
  EXPECT_EQ(ArrayExtensions::Where(a, [](int n) { return n % 2 == 0; }), (std::vector<int>{4, 10, 16}));
  EXPECT_TRUE(ArrayExtensions::Where(std::vector<int>{}, [](int) { return true; }).empty());
}

TEST(ListExtensions, ForTrueForAnyAndWhere) {
  std::vector<int> list{1, 2, 3};
  std::vector<int> seen;
  bool called = false;
  // The flag shows that the second callable ran, not how often or when.
  ListExtensions::For(list, [&](int n) { seen.push_back(n); }, [&] { called = true; });
  EXPECT_EQ(seen, list);
  EXPECT_TRUE(called);
  // Taking the element by reference changes the list in place; the checks below build on 10, 20,
  // 30.
  ListExtensions::For(list, [](int& n) { n *= 10; });
  EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));

  EXPECT_TRUE(ListExtensions::TrueForAny(list, [](int n) { return n == 20; }));
  EXPECT_FALSE(ListExtensions::TrueForAny(std::vector<int>{}, [](int) { return true; }));
  const std::vector<int> big = ListExtensions::Where(list, [](int n) { return n > 15; });
  EXPECT_EQ(big, (std::vector<int>{20, 30}));
  EXPECT_EQ(list.size(), 3u) << "input unchanged";
}

TEST(ListExtensions, ShuffleReachesEveryOrderAndKeepsTheElements) {
  // A fixed seed repeats the same draws on each run, as long as Shuffle takes them from this
  // source.
  qe::SharedRandom().Seed(7);
  std::vector<int> empty;
  // Comparing addresses shows that Shuffle returns its own argument, not a copy.
  EXPECT_EQ(&ListExtensions::Shuffle(empty), &empty);
  std::vector<int> one{5};
  EXPECT_EQ(ListExtensions::Shuffle(one), (std::vector<int>{5}));
  std::set<std::vector<int>> orders;
  for (int k = 0; k < 300; ++k) {
    std::vector<int> v{1, 2, 3};
    orders.insert(ListExtensions::Shuffle(v));
  }
  // Three elements have 3! = 6 orders. A fair shuffle misses a given one in 300 tries with a
  // chance of (5/6)^300, about 2e-24.
  EXPECT_EQ(orders.size(), 6u);
  for (const auto& o : orders) EXPECT_EQ(std::multiset<int>(o.begin(), o.end()), (std::multiset<int>{1, 2, 3}));
}

TEST(NodeExtensions, AncestorsOnlyAndRootsGiveTheNeutralAnswer) {
  qe::Engine engine;
  qe::GameObject& root = engine.CreateGameObject("root");
  qe::GameObject& mid = engine.CreateGameObject("mid", &root.transform());
  qe::GameObject& leaf = engine.CreateGameObject("leaf", &mid.transform());
  auto named = [](const char* n) { return [n](const qe::Transform& t) { return t.gameObject().name() == n; }; };
  auto always = [](const qe::Transform&) { return true; };
  auto never = [](const qe::Transform&) { return false; };

  EXPECT_TRUE(NodeExtensions::TrueForAnyParent(leaf.transform(), named("root")));
  EXPECT_FALSE(NodeExtensions::TrueForAnyParent(leaf.transform(), named("leaf"))) << "the node itself is not tested";
  EXPECT_TRUE(NodeExtensions::TrueForAllParent(leaf.transform(), always));
  // The test holds for mid but fails for root, and one failing parent is enough.
  EXPECT_FALSE(NodeExtensions::TrueForAllParent(leaf.transform(), named("mid")));
  // The unary plus turns both lambdas into function pointers of one type, which the braced list
  // needs. With no parent to test, the answer must not depend on the predicate.
  for (auto pred : {+always, +never}) {
    EXPECT_FALSE(NodeExtensions::TrueForAnyParent(root.transform(), pred));
    EXPECT_TRUE(NodeExtensions::TrueForAllParent(root.transform(), pred));
  }
}

}  // namespace
}  // namespace LumoraEngine::Extensions
