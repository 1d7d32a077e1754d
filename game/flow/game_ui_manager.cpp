/*
 * Binds the board's GameLinks hooks to the live manager, so gameplay code can switch the lock and
 * play buttons without holding a pointer to it. Awake installs the hooks and OnDestroy clears
 * them. Each change of the lock button also re-measures the button column, while settings and
 * missions go out through FlowLinks.
 */
#include "game/flow/game_ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_links.h"
#include "game/flow/unlock_manager.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"

namespace Tamarow::Quennel2_Velloran {

void GameUIManager::Awake() {
  Instance = this;
  // The hooks capture nothing and look Instance up on each call, so they do nothing once it is
  // null.
  GameLinks::ShowLockBtn = [] { if (Instance) Instance->ShowLockBtn(); };
  GameLinks::HideLockBtn = [] { if (Instance) Instance->HideLockBtn(); };
  GameLinks::ShowPlayBtn = [] { if (Instance) Instance->ShowPlayBtn(); };
  GameLinks::HidePlayBtn = [] { if (Instance) Instance->HidePlayBtn(); };
  GameLinks::IsPlayBtnShown = [] { return Instance && Instance->IsPlayBtnShown(); };
}

void GameUIManager::OnDestroy() {
  // If a later manager has already taken over Instance, the hooks are its own and must stay.
  if (Instance != this) return;
  Instance = nullptr;
  GameLinks::ShowLockBtn = {};
  GameLinks::HideLockBtn = {};
  GameLinks::ShowPlayBtn = {};
  GameLinks::HidePlayBtn = {};
  GameLinks::IsPlayBtnShown = {};
}

void GameUIManager::ShowLockBtn() {
  // An unset hook counts as false, and a false result hides a lock button that was showing.
  const bool started = FlowLinks::AdsStarted && FlowLinks::AdsStarted();
  const bool ready = FlowLinks::RewardedReady && FlowLinks::RewardedReady();
  if (LockBtn) LockBtn->SetActive(started && ready);
  SetBtns();
}

void GameUIManager::HideLockBtn() {
  if (LockBtn) LockBtn->SetActive(false);
  SetBtns();
}

void GameUIManager::ShowUnlockUI() {
  if (UnlockManager::Instance) UnlockManager::Instance->UIShow();
}

void GameUIManager::ShowSettingUI() { FlowLinks::Call(FlowLinks::OpenSettings); }
void GameUIManager::ShowMissionUI() { FlowLinks::Call(FlowLinks::OpenMissions); }

void GameUIManager::ShowPlayBtn() {
  if (PlayBtn) PlayBtn->SetActive(true);
}
void GameUIManager::HidePlayBtn() {
  if (PlayBtn) PlayBtn->SetActive(false);
}
bool GameUIManager::IsPlayBtnShown() const { return PlayBtn && PlayBtn->activeSelf(); }

void GameUIManager::UnblockInput() {
  InputTouch::BLOCK_INPUT = false;
  HidePlayBtn();
}

void GameUIManager::ISBtn() {
  if (GameManager::instance) GameManager::instance->isButtom = true;
}

void GameUIManager::SetBtns() {
  if (!BtnsUI) return;
  int shown = 0;
  for (qe::Transform* c : BtnsUI->transform().children()) shown += c->gameObject().activeSelf() ? 1 : 0;
  auto* rt = BtnsUI->GetComponent<qe::RectTransform>();
  if (!rt) return;
  // Two to four shown buttons give 200 to 400 units; any other count keeps the previous height.
  if (shown >= 2 && shown <= 4) rt->SetSizeWithCurrentAnchors(qe::RectTransform::Axis::Vertical, 100.f * static_cast<float>(shown));
}

}  // namespace Tamarow::Quennel2_Velloran
