#pragma once
// The app services' scene content: the components on the services object (ads,
// analytics start-up, reminders, tracking prompt, sharing, and the links that answer the
// board) and the banner's backdrop at the bottom of the game canvas.
namespace qe {
class GameObject;
}

namespace Tamarow::Quennel2_Velloran {

void BuildServices(qe::GameObject& services, qe::GameObject& gameCanvas);

}  // namespace Tamarow::Quennel2_Velloran
