#include "game/gameplay/camera_size_manager.h"

#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"

namespace Tamarow::Quennel2_Velloran {

float CameraSizeManager::SizeFor(int width, int height) {
  if (width <= 0 || height <= 0) return 20;
  const float a = static_cast<float>(height) / static_cast<float>(width);
  const double a64 = a;  // the 32-bit ratio widened, compared with 64-bit bounds
  if (a64 > 2.2) return 24;
  // Above 2.1 up to 2.2 (19:9, 19.5:9 phones) has no row of its own: the wider view of
  // the next row keeps the outer ring inside the narrower screen.
  if (a64 > 2.1) return 24;
  if (a > 2.0f) return 23;
  if (a64 > 1.9) return 22;
  if (a64 > 1.8) return 21;
  if (a64 > 1.7) return 20;
  if (a64 > 1.6) return 19;
  if (a > 1.5f) return 18;
  if (a > 1.0f) return 18;
  if (a == 1.0f) return 18;
  return 20;
}

void CameraSizeManager::Update() {
  // The engine's systems stay for its whole life: the input system is looked up until
  // found, not every frame.
  if (!m_input) m_input = gameObject().engine().GetSystem<qe::InputSystem>();
  const auto* input = m_input;
  if (input && (input->screenSize().x != m_fittedFor.x || input->screenSize().y != m_fittedFor.y)) Fit();
}

void CameraSizeManager::Fit() {
  const auto* input = gameObject().engine().GetSystem<qe::InputSystem>();
  const qe::Vec2 screen = input ? input->screenSize() : qe::Vec2{1080, 1920};
  m_fittedFor = screen;
  CameraProportion = screen.y / screen.x;
  CameraSize = SizeFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
  if (auto* cam = gameObject().GetComponent<qe::Camera>()) cam->orthographicSize = CameraSize;
}

}  // namespace Tamarow::Quennel2_Velloran
