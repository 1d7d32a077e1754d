#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace qe {

void ApplyGroup(const CanvasGroup* group, GroupState& state) {
  if (!group || !group->enabled()) return;
  const float a = std::isnan(group->alpha) ? 0.0f : std::clamp(group->alpha, 0.0f, 1.0f);
  if (group->ignoreParentGroups) state = GroupState{};
  state.alpha *= a;
  state.interactable = state.interactable && group->interactable;
  state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
}

GroupState GroupStateOf(const GameObject& obj) {
  // Groups combine from the root down: the parent's state first, then this object's group.
  const Transform* parent = obj.transform().parent();
  GroupState state = parent ? GroupStateOf(parent->gameObject()) : GroupState{};
  ApplyGroup(obj.GetComponent<CanvasGroup>(), state);
  return state;
}

}  // namespace qe
