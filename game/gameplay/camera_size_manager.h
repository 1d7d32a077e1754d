#pragma once
// Fits the camera's view to the screen's shape once at start.
#include "engine/core/component.h"

namespace Tamarow::Quennel2_Velloran {

class CameraSizeManager : public qe::ComponentOf<CameraSizeManager> {
 public:
  float CameraProportion = 0;  ///< screen height / width
  float CameraSize = 0;        ///< the chosen orthographic half-height

  /// The view size for a screen of `width` x `height` pixels.
  static float SizeFor(int width, int height);
  void Start() override;
};

}  // namespace Tamarow::Quennel2_Velloran
