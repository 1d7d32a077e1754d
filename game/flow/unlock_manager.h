#pragma once
// The unlock window: skip a level after repeated failure by watching a rewarded video.
#include "engine/core/component.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Quennel2_Velloran {

class WindowAnimeManager;

class UnlockManager : public qe::ComponentOf<UnlockManager> {
 public:
  static inline UnlockManager* Instance = nullptr;
  qe::GameObject* UI = nullptr;

  void UIShow();
  void UIHide();
  /// The watch button: the rewarded video in level-unlock mode.
  void WatchRewardVedio();
  /// The reward was earned in level-unlock mode.
  void UnlockNext();

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
  void OnCloned(const qe::CloneMap& map) override { UI = map.Map(UI); }

 private:
  WindowAnimeManager* Anime() const;
};

/// The shell of a window whose contents come with their own modules: opens and closes
/// with the shared animation and blocks the board while open.
class WindowShell : public qe::ComponentOf<WindowShell> {
 public:
  void UIShow();
  void UIHide();
  bool isShown() const;
};

}  // namespace Tamarow::Quennel2_Velloran
