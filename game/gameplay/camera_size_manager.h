#pragma once
// Fits the camera's view to the screen's shape: at start, and again whenever the window
// or page changes shape.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace qe {
class InputSystem;
}

namespace Tamarow::Quennel2_Velloran {

class CameraSizeManager : public qe::ComponentOf<CameraSizeManager> {
 public:
  float CameraProportion = 0;  ///< screen height / width
  float CameraSize = 0;        ///< the chosen orthographic half-height

  /// The view size for a screen of `width` x `height` pixels.
  static float SizeFor(int width, int height);
  void Start() override { Fit(); }
  void Update() override;

 private:
  void Fit();
  qe::Vec2 m_fittedFor{};  ///< the screen size of the last fit
  const qe::InputSystem* m_input = nullptr;
};

}  // namespace Tamarow::Quennel2_Velloran
