/*
 * Sends escape presses and reads back the toasts, the click count and the engine's quit request to
 * check the press-twice rule. A press runs the action set on the manager, which uses the running
 * count to tell a first press from a second. The count lasts for one time window, so the tests
 * step frames to put presses inside it or across its end.
 */
#include "framework/services/back_button_manager.h"

#include <gtest/gtest.h>

#include "framework/services/toast.h"
#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

class BackButtonTest : public ServicesTest {
 protected:
  BackButtonManager& manager = BackButtonManager::Instance();
  void Back() { PressKey("escape"); }
  int Toasts(const std::string& text) {
    int n = 0;
    for (const auto& e : Events("toast")) n += e["text"] == text ? 1 : 0;
    return n;
  }
};

TEST_F(BackButtonTest, ThePressTwiceRuleQuitsOnlyWithinOneWindow) {
  BackButtonManager::SetActionExit("");
  Back();
  EXPECT_EQ(Toasts("Press again to Quit !"), 1);
  EXPECT_TRUE(Toast::IsVisible());
  EXPECT_FALSE(engine.quitRequested());
  Back();
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BackButtonTest, APressAfterTheWindowRolledOverPromptsAgain) {
  BackButtonManager::SetActionExit("");
  Frames(16);  // 4 s of the 5-second window
  Back();
  // A press does not restart the window: 16 frames are 4 s, so these 4 frames of 0.25 s reach 5 s
  // although the presses are only about 1 s apart.
  Frames(4);   // the window ends between the presses
  Back();
  EXPECT_EQ(Toasts("Press again to Quit !"), 2);
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_EQ(BackButtonManager::GetClickCount(), 1);
}

TEST_F(BackButtonTest, TheLoadLevelActionLoadsAtTheSecondPressAndCountsAgainFromZero) {
  int built = 0;
  engine.RegisterScene("Menu", [&](qe::Engine&) { ++built; });
  BackButtonManager::SetActionLoadLevel("Menu", "Back again for the menu");
  Back();
  EXPECT_EQ(Toasts("Back again for the menu"), 1);
  Back();
  EXPECT_EQ(BackButtonManager::GetClickCount(), 0);
  EXPECT_FALSE(Toast::IsVisible());
  Frames(2);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
}

TEST_F(BackButtonTest, WithoutAnActionAPressOnlyCounts) {
  Back();
  Back();
  EXPECT_EQ(BackButtonManager::GetClickCount(), 2);
  EXPECT_FALSE(engine.quitRequested());
  EXPECT_TRUE(Events("toast").empty());
}

TEST_F(BackButtonTest, AnActionThatRestartsTheCountKeepsTheNextPressAFirstPress) {
  int handled = 0;
  BackButtonManager::SetAction([&] {
    if (handled++ == 0) {
      // Sets the count back to zero from inside the action, so the second press is a first press
      // again and prompts, and only the third quits.
      BackButtonManager::RestartCount();  // this press closed something
    } else {
      BackButtonManager::ExitStep();
    }
  });
  Back();
  Back();
  EXPECT_EQ(Toasts("Press again to Quit !"), 1);
  EXPECT_FALSE(engine.quitRequested());
  Back();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace LumoraEngine::testing
