// The shared pop-up animation: slide in from the left and out to the right over the
// animation time while the backdrop fades in and out; the end of the fade-out hides the
// window and unblocks the board.
#include <gtest/gtest.h>

#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "flow_fixture.h"
#include "game/flow/window_anime_manager.h"

namespace {

using namespace flow_test;

struct Window : FlowEngine {
  qe::GameObject& canvas = qe::CreateCanvas(*engine, "Canvas", {1080, 1920});
  qe::GameObject& root = qe::CreateUIObject("Window", canvas, qe::UIPlacement::Stretch());
  qe::UIImage& backdrop = qe::CreateImage("MainUI", root, qe::UIPlacement::Stretch(), qe::Color(0.2f, 0.3f, 0.4f, 1));
  qe::UIImage& panelImage =
      qe::CreateImage("Panel", backdrop.gameObject(), qe::UIPlacement::At({0.5f, 0.5f}, {0, 0}, {900, 700}), {1, 1, 1, 1});
  qe::RectTransform& panel = *panelImage.gameObject().GetComponent<qe::RectTransform>();
  WindowAnimeManager& anime = root.AddComponent<WindowAnimeManager>();

  explicit Window(bool withPanel = true) {
    anime.MainUI = &backdrop.gameObject();
    anime.WindowUI = withPanel ? &panel : nullptr;
    backdrop.gameObject().SetActive(false);
  }
  float x() const { return panel.anchoredPosition.x; }
  bool open() const { return backdrop.gameObject().activeSelf(); }
};

void ExpectColor(qe::Color c, qe::Color want, float tol = 1e-4f) {
  EXPECT_NEAR(c.r, want.r, tol);
  EXPECT_NEAR(c.g, want.g, tol);
  EXPECT_NEAR(c.b, want.b, tol);
  EXPECT_NEAR(c.a, want.a, tol);
}

const qe::Color kBackdrop{1, 0.88f, 0.78f, 0.5f};
const qe::Color kClear{0, 0, 0, 0};

TEST(WindowAnimeTest, ShowSlidesInFromTheLeftWhileTheBackdropFadesIn) {
  Window w;
  w.panel.anchoredPosition.x = 333;  // wherever it was left
  w.anime.ShowWindowAnime();
  EXPECT_TRUE(w.open());
  EXPECT_EQ(w.x(), -720);
  ExpectColor(w.backdrop.color, kClear);

  // Half way (ten frames), on the tween layer's default curve.
  w.Frames(10);
  const float k = qe::EvaluateEase(qe::Ease::Unset, static_cast<float>(10 * kFrame / 0.35));
  EXPECT_NEAR(w.x(), -720 + 720 * k, 0.5);
  EXPECT_NEAR(w.backdrop.color.a, 0.5 * k, 0.002);
  EXPECT_NEAR(w.backdrop.color.g, 0.88 * k, 0.002);

  w.Wait(0.2);
  EXPECT_EQ(w.x(), 0);
  ExpectColor(w.backdrop.color, kBackdrop);
  EXPECT_TRUE(w.open());
}

TEST(WindowAnimeTest, HideSlidesOutToTheRightAndUnblocksWhenTheFadeEnds) {
  Window w;
  InputTouch::BLOCK_INPUT = true;  // as the window's opener sets it
  w.anime.ShowWindowAnime();
  w.Wait(0.5);
  w.anime.HideWindowAnime();
  w.Wait(0.3);  // closing: still shown, the board still blocked
  EXPECT_TRUE(w.open());
  EXPECT_TRUE(InputTouch::BLOCK_INPUT);
  EXPECT_GT(w.x(), 300);
  EXPECT_LT(w.x(), 720);
  EXPECT_GT(w.backdrop.color.a, 0);
  w.Wait(0.1);
  EXPECT_FALSE(w.open());
  EXPECT_FALSE(InputTouch::BLOCK_INPUT);
  EXPECT_EQ(w.x(), 720);
  ExpectColor(w.backdrop.color, kClear);

  // Opened again: it comes from the left once more, not from where it left.
  w.anime.ShowWindowAnime();
  EXPECT_EQ(w.x(), -720);
}

TEST(WindowAnimeTest, ReopeningDuringTheFadeOutKeepsTheWindowOpen) {
  Window w;
  InputTouch::BLOCK_INPUT = true;
  w.anime.ShowWindowAnime();
  w.Wait(0.5);
  w.anime.HideWindowAnime();
  w.Wait(0.2);
  w.anime.ShowWindowAnime();  // the fade-out's end must not hide it now
  w.Wait(0.5);
  EXPECT_TRUE(w.open());
  EXPECT_TRUE(InputTouch::BLOCK_INPUT);
  EXPECT_EQ(w.x(), 0);
  ExpectColor(w.backdrop.color, kBackdrop);
}

TEST(WindowAnimeTest, AWindowWithoutAPanelOnlyFades) {
  Window w(false);
  w.panel.anchoredPosition.x = 55;
  InputTouch::BLOCK_INPUT = true;
  w.anime.ShowWindowAnime();
  EXPECT_TRUE(w.open());
  w.Wait(0.4);
  ExpectColor(w.backdrop.color, kBackdrop);
  w.anime.HideWindowAnime();
  w.Wait(0.4);
  EXPECT_FALSE(w.open());
  EXPECT_FALSE(InputTouch::BLOCK_INPUT);
  EXPECT_EQ(w.x(), 55);  // nothing slid
}

TEST(WindowAnimeTest, HideMainUIHidesAndUnblocksAtOnce) {
  Window w;
  w.anime.ShowWindowAnime();
  InputTouch::BLOCK_INPUT = true;
  w.anime.HideMainUI();
  EXPECT_FALSE(w.open());
  EXPECT_FALSE(InputTouch::BLOCK_INPUT);
}

TEST(WindowAnimeTest, TheAnimationTimeIsASetting) {
  Window w;
  EXPECT_FLOAT_EQ(w.anime.AnimeDuration, 0.35f);
  w.anime.AnimeDuration = 1;
  w.anime.ShowWindowAnime();
  w.Wait(0.5);
  EXPECT_LT(w.x(), -10);
  w.Wait(0.6);
  EXPECT_EQ(w.x(), 0);
}

}  // namespace
