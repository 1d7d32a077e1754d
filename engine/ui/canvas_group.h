#pragma once
// An alpha group: its alpha multiplies the opacity of every UI element below it, and it
// can make the elements below it non-interactable or transparent to presses. Nested
// groups combine (alphas multiply, flags AND) unless a group ignores its parents.
#include "engine/core/component.h"

namespace qe {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

/// What the groups above (and on) an object add up to.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Combines `group` (when enabled) into `state`, as the traversal from the root meets it.
/// One group per object counts.
void ApplyGroup(const CanvasGroup* group, GroupState& state);

class GameObject;
/// The combined state of the enabled groups on `obj` and its ancestors.
GroupState GroupStateOf(const GameObject& obj);

}  // namespace qe
