#pragma once
// The rating window's content: five stars (each rates, as the rate button does), the
// invitation to rate, the rate button, the never button (shown only when the window
// stands in for a failed in-app review) and the close button. Its manager is the rating
// service's RateUsManger.
#include "engine/core/component.h"

namespace qe {
class GameObject;
class RectTransform;
}

namespace Tamarow::Quennel2_Velloran {

class WindowShell;

/// Closes up the rating window when its never button is hidden: the panel gets shorter
/// and the rate button takes the never button's place, leaving no empty band.
class RateWindowLayout : public qe::ComponentOf<RateWindowLayout> {
 public:
  static constexpr float kTallHeight = 980, kShortHeight = 850;
  static constexpr float kRateNowTall = 250, kRateNowShort = 120;
  qe::GameObject* never = nullptr;
  qe::RectTransform* panel = nullptr;
  qe::RectTransform* rateNow = nullptr;
  qe::RectTransform* text = nullptr;  ///< keeps its distance from the stars above it
  static constexpr float kTextTall = 40;

  void LateUpdate() override;
  void OnCloned(const qe::CloneMap& map) override;
};

/// Builds "RateWindow" into the windows' canvas; returns its shell (open state, `show`).
WindowShell* BuildRateWindow(qe::GameObject& windowCanvas);

}  // namespace Tamarow::Quennel2_Velloran
