#pragma once
// Fills the missions window: the row template (medal, text, bar, count), the list the
// rows go into, the completion marker on the missions button, and the close button.
namespace qe {
class Engine;
class GameObject;
}  // namespace qe

namespace Tamarow::Plus {
class MissionManager;
}

namespace Tamarow::Quennel2_Velloran {

/// `root` is the MissionWindow root; `missionButton` carries the completion marker.
Plus::MissionManager& BuildMissionWindow(qe::Engine& engine, qe::GameObject& root, qe::GameObject* missionButton);

}  // namespace Tamarow::Quennel2_Velloran
