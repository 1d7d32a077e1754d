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

  /// Where the camera rests over the board. The slides between levels and the shake of a
  /// loss take it away for a moment; it always comes back here.
  static constexpr qe::Vec2 kRestCentre{0, -1};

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
