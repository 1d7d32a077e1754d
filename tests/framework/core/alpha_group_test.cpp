#include "framework/core/alpha_group_extensions.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "framework/core/lumora.h"
#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::testing {
namespace {

// Frames are 0.25 s, so a 1 s fade takes four steps.
class AlphaGroupTest : public FrameworkTest {
 protected:
  qe::GameObject& obj = engine.CreateGameObject("Popup");
  qe::CanvasGroup& group = obj.AddComponent<qe::CanvasGroup>();
};

TEST_F(AlphaGroupTest, FadeInShowsAtZeroThenReachesOne) {
  obj.SetActive(false);
  auto fade = AlphaGroupExtensions::DOFadeIn(group, 1.f);
  EXPECT_TRUE(obj.activeSelf());
  EXPECT_FLOAT_EQ(group.alpha, 0.f);
  EXPECT_FALSE(fade->IsStarted());  // the caller starts it
  fade->Start();
  Frames(6);
  EXPECT_FLOAT_EQ(group.alpha, 1.f);
}

TEST_F(AlphaGroupTest, FadeOutOnAnInactiveObjectHoldsUntilShownThenHides) {
  obj.SetActive(false);
  auto fade = AlphaGroupExtensions::DOFadeOut(group, 1.f);
  EXPECT_FLOAT_EQ(group.alpha, 1.f);
  fade->Start();
  Frames(8);
  EXPECT_FLOAT_EQ(group.alpha, 1.f);  // frozen while its object is inactive
  obj.SetActive(true);
  Frames(2);
  EXPECT_TRUE(obj.activeSelf());  // not yet: the full duration must run first
  Frames(6);
  EXPECT_FLOAT_EQ(group.alpha, 0.f);
  EXPECT_FALSE(obj.activeSelf());
}

TEST_F(AlphaGroupTest, DestroyedMidwayEndsWithoutCompletion) {
  auto fade = AlphaGroupExtensions::DOFadeOut(group, 1.f);
  int completed = 0;
  fade->OnComplete([&](Interpolations::Interpolable&) { ++completed; });
  fade->Start();
  Frames(2);
  engine.Destroy(obj);
  Frames(8);
  EXPECT_EQ(completed, 0);
}

// The object goes in the frame of the fade's last step: it is freed at that frame's end,
// and the completion handlers, which run in the next frame, must not reach it (ASan shows
// the write to freed memory when they do).
TEST_F(AlphaGroupTest, DestroyedInTheLastStepEndsWithoutCompletion) {
  auto fade = AlphaGroupExtensions::DOFadeOut(group, 1.f);
  int completed = 0;
  fade->OnComplete([&](Interpolations::Interpolable&) { ++completed; });
  fade->SetUpdateCallback([&](Interpolations::Interpolable&) {
    if (fade->CurrentTime() >= fade->Duration()) engine.Destroy(obj);
  });
  fade->Start();
  Frames(8);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(fade->IsStarted());
}

}  // namespace
}  // namespace LumoraEngine::testing
