#pragma once
// One row of the missions window: the mission's text with its current target, the
// progress count, a progress bar and the medal of its level. A refresh reads the store
// and moves a mission whose target is reached on to its next target (one per refresh).
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/image.h"
#include "services/mission_data.h"

namespace qe {
class GameObject;
class UIImage;
class UIText;
}  // namespace qe

namespace Tamarow::Plus {

class MissionItem : public qe::ComponentOf<MissionItem> {
 public:
  qe::UIImage* missionIcon = nullptr;
  std::shared_ptr<const qe::Image> icon1, icon2, icon3;
  qe::GameObject* Bar = nullptr;  ///< carries the progress slider
  qe::UIText* missionLable = nullptr;
  qe::UIText* missionNumLable = nullptr;

  int MID = 0;
  int Mlv = 0, MRlv = 0, MNum = 0;
  int MTag = 0;  ///< the current target
  MissionData::Targets missionInts{};

  /// Binds the row to mission `i` and refreshes it.
  void SetMissionID(int i);
  /// Refreshes the row from the store; true when the current target was reached (the
  /// mission then moved on, and the completion marker is to be shown while the mission
  /// had targets left).
  void updateMissionitem(int i);

  void OnCloned(const qe::CloneMap& map) override;

 private:
  /// What the sentence on the label was built for: it changes with the mission, its
  /// target and the language only, so a landing (which refreshes the row) builds no text.
  struct BuiltText {
    int mission = -1, target = 0, language = -1;
    bool operator==(const BuiltText&) const = default;
  };
  BuiltText m_built;
};

}  // namespace Tamarow::Plus
