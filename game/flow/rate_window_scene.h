#pragma once
// The rating window's content: five stars, the invitation to rate, the rate button, the
// never button (shown only when the window stands in for a failed in-app review) and the
// close button. Its manager is the rating service's RateUsManger.
namespace qe {
class GameObject;
}

namespace Tamarow::Quennel2_Velloran {

class WindowShell;

/// Builds "RateWindow" into the windows' canvas; returns its shell (open state, `show`).
WindowShell* BuildRateWindow(qe::GameObject& windowCanvas);

}  // namespace Tamarow::Quennel2_Velloran
