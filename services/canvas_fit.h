#pragma once
// Screen fitting: scale the UI to the screen's width or height, whichever keeps a layout
// made for the reference resolution on screen; and keep a label upright on a turning parent.
#include "engine/core/component.h"

namespace qe {
class CanvasScaler;
}

namespace Tamarow::Plus {

class CanvasFit : public qe::ComponentOf<CanvasFit> {
 public:
  qe::CanvasScaler* GameCanvas = nullptr;
  float SystemNum = 0;  ///< screen height / width
  float CanvasNum = 0;  ///< reference height / width

  void SetMatch1();
  void SetMatch0();
  void OnEnable() override;
};

class DontRotate : public qe::ComponentOf<DontRotate> {
 public:
  void FixedUpdate() override;
};

}  // namespace Tamarow::Plus
