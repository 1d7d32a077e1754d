/*
 * Compares the screen's shape with the canvas's reference shape and matches the scaler to height
 * or width accordingly. The fit runs on enabling and again when the input system reports another
 * screen size. A separate component resets its z rotation.
 */
#include "services/canvas_fit.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_scaler.h"

namespace Tamarow::Plus {

void CanvasFit::SetMatch1() {
  if (GameCanvas) GameCanvas->SetMatchWidthOrHeight(1);
}

void CanvasFit::SetMatch0() {
  if (GameCanvas) GameCanvas->SetMatchWidthOrHeight(0);
}

void CanvasFit::OnEnable() {
  GameCanvas = gameObject().GetComponent<qe::CanvasScaler>();
  Fit();
}

void CanvasFit::Update() {
  // The engine's systems stay for its whole life: the input system is looked up until
  // found, not every frame.
  if (!m_input) m_input = gameObject().engine().GetSystem<qe::InputSystem>();
  const auto* input = m_input;
  if (GameCanvas && input && input->screenSize() != m_fittedScreen) Fit();
}

void CanvasFit::Fit() {
  if (!GameCanvas) return;
  const auto* input = gameObject().engine().GetSystem<qe::InputSystem>();
  const qe::Vec2 screen = input ? input->screenSize() : qe::Vec2{1080, 1920};
  // Recorded before the size checks, so an unusable size is not tried again every frame.
  m_fittedScreen = screen;
  const qe::Vec2 ref = GameCanvas->referenceResolution;
  if (screen.x <= 0 || ref.x <= 0) return;
  SystemNum = screen.y / screen.x;
  CanvasNum = ref.y / ref.x;
  // Against a 1080x1920 reference (1.78), a 1920x1080 screen (0.56) matches height, while
  // 1080x2400 (2.22) matches width.
  if (SystemNum < CanvasNum) {
    SetMatch1();
  } else {
    SetMatch0();
  }
}

void DontRotate::FixedUpdate() { transform().SetEulerZ(0); }

}  // namespace Tamarow::Plus
