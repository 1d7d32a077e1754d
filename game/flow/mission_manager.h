#pragma once
// The missions window: nine rows made from a row template, the counting calls of the
// gameplay (AddMissionNum, SetMissionNum) and the completion marker shown outside the
// window (on the missions button) when a target is reached.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace qe {
class GameObject;
}

namespace Tamarow::Plus {

class MissionItem;

class MissionManager : public qe::ComponentOf<MissionManager> {
 public:
  static inline MissionManager* Instance = nullptr;

  qe::GameObject* UI = nullptr;        ///< the window's root (it carries the window animation)
  qe::GameObject* pointAni = nullptr;  ///< the completion marker
  const qe::GameObject* MissionCellPrefab = nullptr;
  qe::GameObject* MissionListObj = nullptr;
  int MissionCount = 9;
  std::vector<MissionItem*> MissionList;

  /// One unit of progress for mission `i`, and its row refreshed.
  void AddMissionNum(int i);
  /// Raises mission `i`'s progress to `level` when higher, and refreshes its row.
  void SetMissionNum(int i, int level);
  void UpdateMissionList();
  void UIShow();
  void UIHide();
  bool isShown() const;
  /// Shows or hides the completion marker.
  void ShowPoint(bool shown);
  /// A short toast for mission `i` reaching `target`: "Mission complete!" and the
  /// mission's text, in the current language.
  void Celebrate(int i, int target);
  static constexpr float kCelebrationSeconds = 2.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SetCell();
  void Refresh(int i);
  bool m_rowsMade = false;
  static constexpr std::size_t kCelebrationRoom = 128;
  std::string m_celebration;  ///< the last celebration's text, its room kept for the next
};

}  // namespace Tamarow::Plus
