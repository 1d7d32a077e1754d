#pragma once
// Screen fitting: scale the UI to the screen's width or height, whichever keeps a layout
// made for the reference resolution on screen, again whenever the screen changes shape (a
// desktop window resized or turned to landscape); and keep a label upright on a turning parent.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {
class CanvasScaler;
class InputSystem;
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
  void Update() override;

 private:
  void Fit();
  qe::Vec2 m_fittedScreen{};  ///< the screen size the match was chosen for
  const qe::InputSystem* m_input = nullptr;
};

/// Upright at every physics step, and again after the frame's tweens have turned its
/// parents, so that the drawn frame shows it upright too.
class DontRotate : public qe::ComponentOf<DontRotate> {
 public:
  void FixedUpdate() override;
  void LateUpdate() override { FixedUpdate(); }
};

}  // namespace Tamarow::Plus
