/*
 * Recomputes the image's alpha every frame from unscaled time, so a changed time scale does not
 * affect it.
 */
#include "game/flow/pulse.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

namespace Tamarow::Quennel2_Velloran {

void Pulse::Update() {
  auto* img = gameObject().GetComponent<qe::UIImage>();
  if (!img || period <= 0) return;
  const double t = gameObject().engine().time().unscaledTime / period;
  // The cosine mapped to 0..1: alpha is 1 at the start of a period and lowAlpha halfway through.
  const float wave = 0.5f + 0.5f * static_cast<float>(std::cos(t * 2 * 3.14159265358979));
  img->color.a = lowAlpha + (1 - lowAlpha) * wave;
}

}  // namespace Tamarow::Quennel2_Velloran
