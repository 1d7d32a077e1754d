/*
 * Plays the opening and closing of a window as two parallel tweens, one on the panel's x position
 * and one on the backdrop's colour. Each call first kills the running tweens, so showing and
 * hiding can interrupt each other. The fade's completion, not the slide's, ends the closing
 * through HideMainUI.
 */
#include "game/flow/window_anime_manager.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/gameplay/input_touch.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
constexpr qe::Color kBackdrop{1.f, 0.88f, 0.78f, 0.5f};
constexpr qe::Color kClear{0, 0, 0, 0};

qe::Tween SlideX(qe::RectTransform& rt, float x, float duration) {
  return qe::TweenOn(
      rt.gameObject(), &rt, [&rt] { return rt.anchoredPosition.x; },
      [&rt](float v) { rt.anchoredPosition.x = v; }, x, duration);
}

qe::Tween Fade(qe::UIImage& img, qe::Color to, float duration) {
  return qe::TweenOn(
      img.gameObject(), &img, [&img] { return img.color; }, [&img](qe::Color c) { img.color = c; }, to, duration);
}
}  // namespace

void WindowAnimeManager::ShowWindowAnime() {
  if (MainUI) MainUI->SetActive(true);
  if (WindowUI) {
    qe::KillTweens(WindowUI);
    // Each opening starts from the left at -720, even if the panel was still on its way to 720.
    WindowUI->anchoredPosition.x = -720;
    SlideX(*WindowUI, 0, AnimeDuration);
  }
  if (MainUI)
    if (auto* img = MainUI->GetComponent<qe::UIImage>()) {
      // A fade-out may still be running, and its completion would hide the window that has just
      // been reopened.
      qe::KillTweens(img);
      img->color = kClear;
      Fade(*img, kBackdrop, AnimeDuration);
    }
}

void WindowAnimeManager::HideWindowAnime() {
  if (WindowUI) {
    qe::KillTweens(WindowUI);
    SlideX(*WindowUI, 720, AnimeDuration);
  }
  if (!MainUI) return;
  auto* img = MainUI->GetComponent<qe::UIImage>();
  // Without a backdrop image there is no fade to wait for, so the window goes at once.
  if (!img) {
    HideMainUI();
    return;
  }
  qe::KillTweens(img);
  Fade(*img, kClear, AnimeDuration).OnComplete([this] { HideMainUI(); });
}

// Lifts the block unconditionally; code that needs the board to stay blocked must set it again
// afterwards.
void WindowAnimeManager::HideMainUI() {
  if (MainUI) MainUI->SetActive(false);
  InputTouch::BLOCK_INPUT = false;
}

bool WindowAnimeManager::isShown() const { return MainUI && MainUI->activeSelf(); }

void WindowAnimeManager::HideOpenWindows(qe::Engine& engine) {
  for (WindowAnimeManager* w : engine.FindObjectsOfType<WindowAnimeManager>(true))
    if (w->isShown()) w->HideWindowAnime();
}

}  // namespace Tamarow::Quennel2_Velloran
