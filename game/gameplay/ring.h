#pragma once
// The drawn circle of one ring, a closed line in the ring object's own space (so it
// turns with the ring).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/line_renderer.h"

namespace Tamarow::Quennel2_Velloran {

class Ring : public qe::ComponentOf<Ring> {
 public:
  qe::LineRenderer* ringLine = nullptr;
  float ringR = 1;
  float ringWidth = 0.1f;
  qe::Color ringColor{0.5f, 0.5f, 0.5f, 1};
  float Theta = 0;
  float ThetaScale = 0.1f;

  /// Rebuilds the circle's points, colour and width.
  void Re_Set_Ring();
  void OnCloned(const qe::CloneMap& map) override { ringLine = map.Map(ringLine); }
};

}  // namespace Tamarow::Quennel2_Velloran
