#include "framework/services/rate_us_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/core/lumora.h"
#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

class RateUsTest : public ServicesTest {
 protected:
  static constexpr const char* kKey = "___NUM_OF_LEVEL_PLAYED___";

  /// A rating prompt as a scene holds it: its object, the pop-up and three buttons below.
  RateUsManager& Create() {
    qe::GameObject& root = engine.CreateGameObject("RateUs");
    // Inactive while it is put together, so the component finds its buttons and pop-up already
    // assigned when it is activated.
    root.SetActive(false);
    qe::GameObject& popup = engine.CreateGameObject("Popup", &root.transform());
    group = &popup.AddComponent<qe::CanvasGroup>();
    yes = &engine.CreateGameObject("Yes", &popup.transform()).AddComponent<qe::Button>();
    later = &engine.CreateGameObject("Later", &popup.transform()).AddComponent<qe::Button>();
    never = &engine.CreateGameObject("Never", &popup.transform()).AddComponent<qe::Button>();
    RateUsManager& rate = root.AddComponent<RateUsManager>();
    rate.btnYes = yes;
    rate.btnLater = later;
    rate.btnNever = never;
    rate.popupCanvasGroup = group;
    root.SetActive(true);  // created now
    return rate;
  }

  // These point into the prompt created last; Create overwrites them, so an earlier prompt's
  // buttons can no longer be reached here.
  qe::CanvasGroup* group = nullptr;
  qe::Button *yes = nullptr, *later = nullptr, *never = nullptr;
};

TEST_F(RateUsTest, TheFirstLaunchCountsAndHidesTheSecondShowsThePopup) {
  RateUsManager& first = Create();
  // The fallback -5 differs from the values expected here, so a key that was not written makes the
  // check fail.
  EXPECT_EQ(store.GetInt(kKey, -5), 1);
  EXPECT_FALSE(first.gameObject().activeSelf());

  RateUsManager& second = Create();
  EXPECT_TRUE(second.gameObject().activeSelf());
  EXPECT_EQ(store.GetInt(kKey, -5), 1);  // showing does not count
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  Frames(6);
  EXPECT_FLOAT_EQ(group->alpha, 1.f);

  later->Press();
  EXPECT_EQ(store.GetInt(kKey, -5), 0);
  Frames(6);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);
  EXPECT_FALSE(group->gameObject().activeSelf());
}

TEST_F(RateUsTest, YesAndNeverStopThePromptForGood) {
  for (const char* answer : {"Yes", "Never"}) {
    // Replaces the -1 left by the first answer, which would keep the next prompt hidden.
    store.SetInt(kKey, 1);
    Create();
    (std::string(answer) == "Yes" ? yes : never)->Press();
    EXPECT_EQ(store.GetInt(kKey, 0), -1) << answer;
    RateUsManager& next = Create();
    EXPECT_FALSE(next.gameObject().activeSelf()) << answer;
    EXPECT_EQ(store.GetInt(kKey, 0), -1) << answer;
  }
}

// The fade out is dropped with its pop-up, so its completion never reaches the freed
// object: halfway through and on the frame the fade reaches 0 (it would complete on the
// next). A stale write to the freed pop-up is what the sanitizer build, which runs this
// test too, would report; here the prompt and an object made after the pop-up went stay
// as they were.
TEST_F(RateUsTest, APopupDestroyedAsItsFadeEndsIsLeftAlone) {
  for (int framesBeforeDestroy : {2, 4}) {
    SCOPED_TRACE(framesBeforeDestroy);
    store.SetInt(kKey, 1);
    RateUsManager& rate = Create();
    Frames(6);
    ASSERT_EQ(Lumora::Instance().RunningInterpolations(), 0u);
    later->Press();
    Frames(framesBeforeDestroy);
    EXPECT_EQ(Lumora::Instance().RunningInterpolations(), 1u);
    qe::GameObject* popup = &group->gameObject();
    engine.Destroy(*popup);
    Frames(1);
    EXPECT_EQ(Lumora::Instance().RunningInterpolations(), 0u);
    qe::GameObject& newcomer = engine.CreateGameObject("Newcomer");
    Frames(4);
    EXPECT_FALSE(engine.IsAlive(popup));
    EXPECT_TRUE(newcomer.activeSelf());
    EXPECT_TRUE(rate.gameObject().activeSelf());
    engine.Destroy(rate.gameObject());
    engine.Destroy(newcomer);
    Frames(1);
  }
}

TEST_F(RateUsTest, DestroyingThePromptUnbindsItsButtons) {
  store.SetInt(kKey, 1);
  RateUsManager& rate = Create();
  engine.Destroy(rate);
  Frames(1);
  // A marker that differs from the 0 a bound Later button would store; only the component was
  // destroyed, so the button can still be pressed.
  store.SetInt(kKey, 7);
  later->Press();
  EXPECT_EQ(store.GetInt(kKey, 0), 7);
}

}  // namespace
}  // namespace LumoraEngine::testing
