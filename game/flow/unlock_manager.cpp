/*
 * Opens and closes the unlock window and the generic window shells through the WindowAnimeManager
 * on the same object. Opening blocks the board at once, while closing leaves the release to the
 * end of the animation. UnlockNext is the exception: it hides the window directly.
 */
#include "game/flow/unlock_manager.h"

#include "engine/core/game_object.h"
#include "game/flow/flow_links.h"
#include "game/flow/window_anime_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"

namespace Tamarow::Quennel2_Velloran {

WindowAnimeManager* UnlockManager::Anime() const { return gameObject().GetComponent<WindowAnimeManager>(); }

void UnlockManager::UIShow() {
  InputTouch::BLOCK_INPUT = true;
  if (auto* a = Anime()) a->ShowWindowAnime();
}

void UnlockManager::UIHide() {
  if (auto* a = Anime()) a->HideWindowAnime();
}

void UnlockManager::WatchRewardVedio() { FlowLinks::Call(FlowLinks::ShowRewardedForUnlock); }

// No animation runs here, so HideMainUI will not lift the block; it is lifted by hand before the
// camera animation starts.
void UnlockManager::UnlockNext() {
  InputTouch::BLOCK_INPUT = false;
  if (UI) UI->SetActive(false);
  if (GameManager::instance) GameManager::instance->Animation_Camera_Unlock();
}

void WindowShell::UIShow() {
  InputTouch::BLOCK_INPUT = true;
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->ShowWindowAnime();
}

void WindowShell::UIHide() {
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->HideWindowAnime();
}

// Stays true during the closing animation, since MainUI is switched off only when the fade ends.
bool WindowShell::isShown() const {
  const auto* a = gameObject().GetComponent<WindowAnimeManager>();
  return a && a->MainUI && a->MainUI->activeSelf();
}

}  // namespace Tamarow::Quennel2_Velloran
