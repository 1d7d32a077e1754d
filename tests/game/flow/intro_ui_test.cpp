// The intro menu's own pieces: the turning button carrier, the menu panel and the
// create-game event without a board.
#include <gtest/gtest.h>

#include "engine/store/active_store.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_text.h"
#include "flow_fixture.h"
#include "game/flow/intro_ui_manager.h"
#include "game/gameplay/game_events.h"

namespace {

using namespace flow_test;

/// Angle difference folded into (-180, 180].
float AngleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

struct Spinner : FlowEngine {
  qe::GameObject& obj = engine->CreateGameObject("IntroButtons");
  Spinner() { obj.transform().SetLocalEulerZ(30); }
  float angle() const { return obj.transform().localEulerZ(); }
};

TEST(RotateIntroButtonsTest, StartsAfterATenthOfASecondAndTurnsClockwiseOnceInTenSeconds) {
  Spinner s;
  s.obj.AddComponent<RotateIntroButtons>();
  s.Frames(5);  // 0.083 s: still waiting
  EXPECT_FLOAT_EQ(s.angle(), 30);
  s.Frames(2);  // 0.117 s: started at 0.1 s
  EXPECT_LT(AngleDiff(s.angle(), 30), 0);
  EXPECT_GT(AngleDiff(s.angle(), 30), -1.5f);
  // Linear, 36 degrees a second clockwise, continuing across turns.
  struct Mark {
    double at;  ///< seconds since the component was enabled
    float angle;
  };
  double now = 7 * kFrame;
  for (Mark m : {Mark{2.6, 30 - 90}, Mark{5.1, 30 - 180}, Mark{10.1, 30}, Mark{12.6, 30 - 90}, Mark{25.1, 30 - 180}}) {
    s.Wait(m.at - now);
    now = m.at;
    EXPECT_NEAR(AngleDiff(s.angle(), m.angle), 0, 0.8) << "at " << m.at;
  }
}

TEST(RotateIntroButtonsTest, DisablingBeforeTheStartCancelsIt) {
  Spinner s;
  auto& spin = s.obj.AddComponent<RotateIntroButtons>();
  s.Frames(3);
  spin.SetEnabled(false);
  s.Wait(1);
  EXPECT_FLOAT_EQ(s.angle(), 30);
  spin.SetEnabled(true);  // enabled again: a new 0.1 s wait, then the turn
  s.Frames(5);
  EXPECT_FLOAT_EQ(s.angle(), 30);
  s.Wait(1);  // 1.083 s since enabled, 0.983 s of turning
  EXPECT_NEAR(AngleDiff(s.angle(), 30 - 36 * 0.9833f), 0, 0.8);
}

TEST(RotateIntroButtonsTest, HidingTheMenuStopsTheTurnAndShowingItRestartsOneTurn) {
  Spinner s;
  s.obj.AddComponent<RotateIntroButtons>();
  s.Wait(1.1);
  s.obj.SetActive(false);
  const float stopped = s.angle();
  s.Wait(2);
  EXPECT_FLOAT_EQ(s.angle(), stopped);
  s.obj.SetActive(true);
  s.Wait(1.1);
  // One turn at the normal speed, not two stacked.
  EXPECT_NEAR(AngleDiff(s.angle(), stopped - 36), 0, 1.2);
}

TEST(IntroMenuTest, PanelHidesAndShowsWithoutCallingBack) {
  FlowEngine f;
  auto& obj = f.engine->CreateGameObject("IntroMenu");
  auto& menu = obj.AddComponent<IntroMenu>();
  auto& panel = f.engine->CreateGameObject("Panel");
  menu.UI = &panel;
  EXPECT_EQ(IntroMenu::instance, &menu);
  int called = 0;
  menu.PlayAnimationIntroToGame([&] { ++called; });
  EXPECT_FALSE(panel.activeSelf());
  menu.PlayAnimationGameToIntro([&] { ++called; });
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(called, 0);
}

TEST(IntroUIManagerTest, PlayLevelWithoutABoardStillLabelsAndStores) {
  FlowEngine f;
  GameEvents::OnCreateGame.Clear();  // no board listens
  auto& canvas = qe::CreateCanvas(*f.engine, "IntroCanvas", {1080, 1920});
  canvas.SetActive(false);
  auto& intro = canvas.AddComponent<IntroUIManager>();
  intro.m_levelText = &qe::CreateText("LevelText", canvas, qe::UIPlacement::Stretch(), "", 40, {1, 1, 1, 1});
  canvas.SetActive(true);
  EXPECT_EQ(f.store.GetInt("LastPlayed", -1), 1);
  EXPECT_EQ(f.store.GetInt("LevelUnlocked", -1), 1);
  EXPECT_EQ(f.engine->time().targetFrameRate, 60);

  intro.PlayLevel(42);
  EXPECT_EQ(intro.m_levelText->text, "Lv 42");
  EXPECT_EQ(intro.lastLevel(), 42);
  EXPECT_EQ(intro.maxLevel(), 42);
  intro.PassLevel();
  EXPECT_EQ(intro.lastLevel(), 1200);
  intro.SetLevelText(-3);
  EXPECT_EQ(intro.m_levelText->text, "Lv -3");
}

}  // namespace
