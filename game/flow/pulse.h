#pragma once
// Makes its object's UI image breathe (its alpha rises and falls), to draw the eye to a
// marker. Driven by the clock each frame rather than by a tween, so the outcome
// sequences' "kill every tween" does not stop it.
#include "engine/core/component.h"

namespace Tamarow::Quennel2_Velloran {

class Pulse : public qe::ComponentOf<Pulse> {
 public:
  float period = 0.9f;    ///< seconds of one rise and fall
  float lowAlpha = 0.35f;

  void Update() override;
};

}  // namespace Tamarow::Quennel2_Velloran
