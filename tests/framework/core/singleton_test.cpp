/*
 * Checks the lazy lookup behind Instance() with two component types that differ in their enable
 * step. Widget keeps the inherited step and also calls Instance() from Awake, while Quiet empties
 * the step, so several copies can be alive before the first explicit access. The tests compare
 * addresses and count live components, and they run a frame after a removal because destroyed
 * components stay in the count until then.
 */
#include "framework/core/singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::testing {
namespace {

class Widget : public DesignPatterns::Singleton<Widget> {
 public:
  Widget() = default;
  // Passes only the base on, so a copy starts with seenInAwake null from its initializer instead
  // of pointing at the source's instance.
  Widget(const Widget& o) : Singleton(o) {}
  /// Reads Instance() while Instance() may still be creating this component.
  void Awake() override { seenInAwake = &Instance(); }
  Widget* seenInAwake = nullptr;
};

/// A singleton whose enable step does not look the instance up, so duplicates can
/// meet the first lookup.
class Quiet : public DesignPatterns::Singleton<Quiet> {
 public:
  Quiet() = default;
  Quiet(const Quiet& o) : Singleton(o) {}
  void OnEnable() override {}
};

class SingletonTest : public FrameworkTest {
 protected:
  void SetUp() override {
    engine.RegisterScene("empty", [](qe::Engine&) {});
    // The order of creation matters: the first lookup is expected to keep the component on
    // "first".
    engine.RegisterScene("three", [](qe::Engine& e) {
      e.CreateGameObject("first").AddComponent<Quiet>();
      e.CreateGameObject("second").AddComponent<Quiet>();
      e.CreateGameObject("third").AddComponent<Quiet>();
    });
  }
};

TEST_F(SingletonTest, FirstAccessCreatesAnObjectNamedAfterTheTypeThatSurvivesLoads) {
  EXPECT_TRUE(Widget::IsMissingInScene());
  Widget& w = Widget::Instance();
  EXPECT_EQ(w.gameObject().name(), "LumoraEngine::testing::(anonymous namespace)::Widget (Singleton)");
  EXPECT_EQ(w.seenInAwake, &w) << "re-entrant access during creation";
  EXPECT_FALSE(Widget::IsMissingInScene());
  EXPECT_EQ(&Widget::Instance(), &w);
  engine.LoadSceneNow("empty");
  EXPECT_EQ(&Widget::Instance(), &w);
  EXPECT_EQ(engine.FindObjectsOfType<Widget>().size(), 1u);
}

// The placed component sits on a child, so surviving the load depends on its root, "holder", being
// kept as well.
TEST_F(SingletonTest, AComponentAlreadyInTheSceneIsUsed) {
  qe::GameObject& holder = engine.CreateGameObject("holder");
  qe::GameObject& child = engine.CreateGameObject("child", &holder.transform());
  Widget& placed = child.AddComponent<Widget>();
  EXPECT_EQ(&Widget::Instance(), &placed);
  EXPECT_EQ(child.name(), "child (Singleton)");
  engine.LoadSceneNow("empty");
  EXPECT_EQ(&Widget::Instance(), &placed) << "the root above it was kept";
}

TEST_F(SingletonTest, DuplicatesAreLoggedFirstThenRemovedOnePerAccess) {
  EnableFrameworkLog();
  engine.LoadSceneNow("three");
  Quiet& kept = Quiet::Instance();
  EXPECT_EQ(kept.gameObject().name(), "first");
  EXPECT_EQ(CountLines("[Singleton]- There should never be more than 1 singleton! "), 1);
  EXPECT_EQ(engine.FindObjectsOfType<Quiet>().size(), 3u) << "left in place by the first lookup";
  // Each access from here removes at most one duplicate, and the count drops only after the frame:
  // 3, then 2, then 1.
  EXPECT_EQ(&Quiet::Instance(), &kept);
  Frames(1);
  EXPECT_EQ(engine.FindObjectsOfType<Quiet>().size(), 2u);
  EXPECT_EQ(&Quiet::Instance(), &kept);
  EXPECT_EQ(&Quiet::Instance(), &kept);  // nothing left to remove in this frame
  Frames(1);
  ASSERT_EQ(engine.FindObjectsOfType<Quiet>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Quiet>().front(), &kept);
  // The later removals log nothing, so the single line is still the one from the first lookup.
  EXPECT_EQ(CountLines("[Singleton]"), 1);
}

TEST_F(SingletonTest, ADuplicateAddedLaterRemovesItselfThroughItsEnableStep) {
  Widget& w = Widget::Instance();
  engine.CreateGameObject("late").AddComponent<Widget>();
  Frames(1);
  EXPECT_EQ(engine.FindObjectsOfType<Widget>().size(), 1u);
  EXPECT_EQ(&Widget::Instance(), &w);
}

TEST_F(SingletonTest, DestroySingletonLetsTheNextAccessMakeANewOne) {
  Widget::DestroySingleton();  // nothing to destroy
  Widget* first = &Widget::Instance();
  Widget::DestroySingleton();
  // Destruction completes in this frame; only then is the type missing from the scene.
  Frames(1);
  EXPECT_TRUE(Widget::IsMissingInScene());
  Widget& second = Widget::Instance();
  EXPECT_FALSE(Widget::IsMissingInScene());
  // Counts components instead of comparing addresses, as a new object may get the memory of the
  // old one.
  ASSERT_EQ(engine.FindObjectsOfType<Widget>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Widget>().front(), &second);
  (void)first;
}

TEST_F(SingletonTest, InTheStoppedEditorTheObjectIsNotKeptAcrossLoads) {
  EditorHooks::EnterEditor(false);
  Widget::Instance();
  engine.LoadSceneNow("empty");
  EXPECT_TRUE(Widget::IsMissingInScene());
}

}  // namespace
}  // namespace LumoraEngine::testing
