// The in-game buttons: the button column's size, the lock button's decision, the play
// button and the tap mark; and the unlock window's reward path.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "flow_fixture.h"
#include "game/flow/game_ui_manager.h"
#include "game/flow/intro_ui_manager.h"
#include "game/flow/unlock_manager.h"
#include "game/flow/window_anime_manager.h"
#include "game/gameplay/game_events.h"

namespace {

using namespace flow_test;

// A button column on a bare canvas, without board or menus, for testing GameUIManager alone. The
// members build on each other in declaration order: the base makes the engine, then come the
// canvas, the column and the manager, so they must not be reordered. The starting height of 777 is
// a value no resize produces, which shows whether SetBtns touched the column.
struct Column : FlowEngine {
  qe::GameObject& canvas = qe::CreateCanvas(*engine, "GameCanvas", {1080, 1920});
  qe::GameObject& column = qe::CreateUIObject("BtnsUI", canvas, qe::UIPlacement::At({1, 1}, {-40, -150}, {130, 777}));
  qe::RectTransform& rect = *column.GetComponent<qe::RectTransform>();
  GameUIManager& gui = canvas.AddComponent<GameUIManager>();
  std::vector<qe::GameObject*> buttons;

  Column() {
    for (int i = 0; i < 5; ++i)
      buttons.push_back(&qe::CreateUIObject("Btn" + std::to_string(i), column, qe::UIPlacement::At({0.5f, 1}, {0, 0}, {100, 100})));
    gui.BtnsUI = &column;
    gui.LockBtn = buttons[2];
  }
  ~Column() {
    // These links are static and would carry over into the next test. They are emptied here,
    // before the base destructor takes the engine down.
    FlowLinks::AdsStarted = {};
    FlowLinks::RewardedReady = {};
  }
  // Shows the first `n` buttons and hides the rest. The lock button has index 2, so it is among
  // the shown ones from n = 3 upwards.
  void ShowFirst(int n) {
    for (int i = 0; i < 5; ++i) buttons[static_cast<std::size_t>(i)]->SetActive(i < n);
  }
};

// Two to four shown buttons give 100 units of height each, for example 3 * 100 = 300. With 0, 1 or
// 5 shown the height keeps its old value of 777; width and anchors stay as they were in each case.
TEST(GameUIManagerTest, SetBtnsSizesTheColumnForTwoToFourShownButtons) {
  struct Case {
    int shown;
    float height;
  };
  for (Case c : {Case{0, 777}, Case{1, 777}, Case{2, 200}, Case{3, 300}, Case{4, 400}, Case{5, 777}}) {
    // A new column for each case, because a height left by the previous one would hide whether
    // this one was resized.
    Column col;
    col.ShowFirst(c.shown);
    col.gui.SetBtns();
    EXPECT_FLOAT_EQ(col.rect.sizeDelta.y, c.height) << c.shown << " shown";
    EXPECT_FLOAT_EQ(col.rect.sizeDelta.x, 130) << c.shown << " shown";
    EXPECT_EQ(col.rect.anchorMin, (qe::Vec2{1, 1}));
    EXPECT_EQ(col.rect.anchorMax, (qe::Vec2{1, 1}));
  }
}

TEST(GameUIManagerTest, SetBtnsCountsButtonsActiveThemselves) {
  Column col;
  col.ShowFirst(3);
  col.column.SetActive(false);  // the column hidden: its buttons are still shown themselves
  // Counting by visibility in the hierarchy would find no buttons here and leave the height at
  // 777.
  col.gui.SetBtns();
  EXPECT_FLOAT_EQ(col.rect.sizeDelta.y, 300);
}

TEST(GameUIManagerTest, LockButtonShowsOnlyWithAdsStartedAndAVideoReady) {
  struct Case {
    int started;  // -1: the link is not set (no ad module)
    int ready;
    bool shown;
  };
  const Case cases[] = {{1, 1, true},  {1, 0, false},  {0, 1, false}, {0, 0, false},
                        {-1, 1, false}, {1, -1, false}, {-1, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "started " << c.started << " ready " << c.ready);
    Column col;
    col.ShowFirst(3);  // the lock button is shown before the decision
    // An unset link must act like a "no", so for -1 the link is left empty instead of being given
    // a function that returns false.
    if (c.started >= 0) FlowLinks::AdsStarted = [v = c.started == 1] { return v; };
    if (c.ready >= 0) FlowLinks::RewardedReady = [v = c.ready == 1] { return v; };
    col.gui.ShowLockBtn();
    EXPECT_EQ(col.gui.LockBtn->activeSelf(), c.shown);
    // Three buttons are shown at first. Keeping the lock button leaves 3 * 100, hiding it leaves 2
    // * 100, so the decision has to be followed by a resize.
    EXPECT_FLOAT_EQ(col.rect.sizeDelta.y, c.shown ? 300 : 200);  // the column follows
    col.gui.HideLockBtn();
    EXPECT_FALSE(col.gui.LockBtn->activeSelf());
  }
}

TEST(GameUIManagerTest, TheBoardDecidesTheLockButtonThroughItsLinks) {
  Column col;
  col.ShowFirst(3);
  FlowLinks::AdsStarted = [] { return true; };
  FlowLinks::RewardedReady = [] { return true; };
  // The test sets no GameLinks itself: adding the GameUIManager component has already filled them
  // in, before any frame has run.
  ASSERT_TRUE(GameLinks::HideLockBtn);
  GameLinks::HideLockBtn();
  EXPECT_FALSE(col.gui.LockBtn->activeSelf());
  GameLinks::ShowLockBtn();
  EXPECT_TRUE(col.gui.LockBtn->activeSelf());
}

// The tests from here on need the board and windows of the whole game scene, which the base builds
// anew for each test.
class FlowScene : public FlowSceneFixture {};

TEST_F(FlowScene, UnblockInputClearsTheBlockAndHidesThePlayButton) {
  GameUIManager& gui = *GameUIManager::Instance;
  ASSERT_TRUE(IntroMenu::instance);
  IntroMenu::instance->gameObject().SetActive(false);  // on the level, as after play
  InputTouch::BLOCK_INPUT = true;
  Frames(2);  // the touch relay shows the play button at its physics step
  EXPECT_TRUE(gui.IsPlayBtnShown());
  // Has to undo two things: the static flag and the play button that the blocked state brought up.
  gui.UnblockInput();
  EXPECT_FALSE(InputTouch::BLOCK_INPUT);
  EXPECT_FALSE(gui.IsPlayBtnShown());
}

TEST_F(FlowScene, ISBtnMarksTheTapOnTheBoard) {
  ASSERT_TRUE(GameManager::instance);
  // Cleared first, so that the true below can only come from ISBtn.
  gm().isButtom = false;
  GameUIManager::Instance->ISBtn();
  EXPECT_TRUE(gm().isButtom);
}

TEST_F(FlowScene, UnlockNextUnblocksHidesTheWindowAtOnceAndRunsTheUnlockSequence) {
  // Starts level 3, which is where the name "level3" in the upload call further down comes from.
  GameEvents::OnCreateGame.Invoke(3);
  Frames(1);
  ASSERT_FALSE(gm().isGameOver);
  // Set to something other than zero so that the reset by the unlock can be seen.
  gm().FailTime = 6;
  std::vector<std::string> events;
  // The events are static and the handlers capture a local vector. They are registered under
  // `this` so that both can be removed at the end; otherwise a later test could call into a vector
  // that is gone.
  GameManager::OnSuccessStart.Subscribe([&] { events.push_back("OnSuccessStart"); }, this);
  GameManager::OnSuccessComplete.Subscribe([&] { events.push_back("OnSuccessComplete"); }, this);

  UnlockManager& unlock = *UnlockManager::Instance;
  unlock.UIShow();
  EXPECT_TRUE(InputTouch::BLOCK_INPUT);
  Wait(0.2);  // still sliding in
  // Drops the calls recorded while the level was set up, leaving those the unlock makes.
  links.clear();
  unlock.UnlockNext();
  EXPECT_FALSE(InputTouch::BLOCK_INPUT);
  EXPECT_FALSE(unlock.UI->activeSelf());
  EXPECT_TRUE(gm().isGameOver);
  EXPECT_EQ(gm().FailTime, 0);
  EXPECT_EQ(events, std::vector<std::string>{"OnSuccessStart"});
  // The unlock flavour of the success sequence: the strip is hidden, not paced.
  EXPECT_NE(std::find(links.begin(), links.end(), "RandomAppsHide"), links.end());
  EXPECT_EQ(std::find(links.begin(), links.end(), "RandomShowCtrl"), links.end());
  EXPECT_NE(std::find(links.begin(), links.end(), "DataUpload level3"), links.end());
  // Long enough for the interrupted slide-in to have finished had it still been running, and for
  // the second success event to arrive. Right after UnlockNext only the first had fired.
  Wait(0.5);
  EXPECT_FALSE(unlock.UI->activeSelf());  // no animation brings it back
  EXPECT_EQ(events, (std::vector<std::string>{"OnSuccessStart", "OnSuccessComplete"}));
  GameManager::OnSuccessStart.UnsubscribeOwner(this);
  GameManager::OnSuccessComplete.UnsubscribeOwner(this);
}

TEST_F(FlowScene, WatchAsksForTheRewardedVideoAndAClosedVideoUnlocksNothing) {
  int asked = 0;
  // Stands in for the ad module and counts requests. It never reports a reward, which is how a
  // video closed early looks to the window.
  FlowLinks::ShowRewardedForUnlock = [&] { ++asked; };
  UnlockManager& unlock = *UnlockManager::Instance;
  unlock.UIShow();
  Wait(0.5);
  unlock.WatchRewardVedio();
  EXPECT_EQ(asked, 1);
  Wait(1);  // no reward came
  // Asking for the video neither closes the window nor frees the input; here that takes the UIHide
  // below.
  EXPECT_TRUE(unlock.UI->activeSelf());
  EXPECT_TRUE(InputTouch::BLOCK_INPUT);
  unlock.UIHide();
  Wait(0.5);
  EXPECT_FALSE(unlock.UI->activeSelf());
  EXPECT_FALSE(InputTouch::BLOCK_INPUT);
}

// The windows share one static input block, so each is opened and fully closed before the next.
// isShown is true as soon as UIShow returns, while closing is checked after 0.4 s to leave time
// for the animation.
TEST_F(FlowScene, EveryWindowBlocksWhileOpenAndStartsClosed) {
  for (WindowShell* shell : {windows.settings, windows.missions, windows.rate, windows.link, windows.language}) {
    ASSERT_TRUE(shell);
    SCOPED_TRACE(shell->gameObject().name());
    EXPECT_FALSE(shell->isShown());
    shell->UIShow();
    EXPECT_TRUE(shell->isShown());
    EXPECT_TRUE(InputTouch::BLOCK_INPUT);
    Wait(0.4);
    shell->UIHide();
    Wait(0.4);
    EXPECT_FALSE(shell->isShown());
    EXPECT_FALSE(InputTouch::BLOCK_INPUT);
  }
}

}  // namespace
