#pragma once
// The in-game buttons beside the board (settings, missions, lock) and the play button
// that resumes a blocked board.
#include "engine/core/component.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Quennel2_Velloran {

class GameUIManager : public qe::ComponentOf<GameUIManager> {
 public:
  static inline GameUIManager* Instance = nullptr;
  qe::GameObject* BtnsUI = nullptr;
  qe::GameObject* LockBtn = nullptr;
  qe::GameObject* PlayBtn = nullptr;

  /// Shown only when the ad services have started and a rewarded video is ready.
  void ShowLockBtn();
  void HideLockBtn();
  void ShowUnlockUI();
  void ShowSettingUI();
  void ShowMissionUI();
  void ShowPlayBtn();
  void HidePlayBtn();
  bool IsPlayBtnShown() const;
  void UnblockInput();
  /// The tap that pressed a game button is not also a shot.
  void ISBtn();
  /// Sizes the button column by the number of buttons shown.
  void SetBtns();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Tamarow::Quennel2_Velloran
