#include "game/gameplay/ring.h"

#include <cmath>

namespace Tamarow::Quennel2_Velloran {

void Ring::Re_Set_Ring() {
  if (!ringLine) return;
  ringLine->color = qe::Color(ringColor.r, ringColor.g, ringColor.b, 0.95f);
  ringLine->startWidth = ringWidth;
  Theta = 0;
  // A step below 1e-4 of a turn would make millions of points; the circle keeps at least one step.
  const float step = ThetaScale > 1e-4f ? ThetaScale : 1e-4f;
  const int count = static_cast<int>(1.f / step + 1.f);
  std::vector<qe::Vec3> pts;
  pts.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Theta += step * 6.2831855f;
    pts.push_back({ringR * std::cos(Theta), ringR * std::sin(Theta), 0});
  }
  ringLine->useWorldSpace = false;
  ringLine->SetPositions(std::move(pts));
}

}  // namespace Tamarow::Quennel2_Velloran
