#include "game/gameplay/input_touch.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "game/gameplay/game_links.h"

namespace Tamarow::Quennel2_Velloran {

void InputTouch::FixedUpdate() {
  const bool playShown = GameLinks::IsPlayBtnShown && GameLinks::IsPlayBtnShown();
  if (BLOCK_INPUT) {
    if (!playShown) GameLinks::Call(GameLinks::ShowPlayBtn);
    return;
  }
  if (playShown) GameLinks::Call(GameLinks::HidePlayBtn);
  const qe::InputSystem* input = gameObject().engine().GetSystem<qe::InputSystem>();
  if (!input || OnTouchScreen.Empty()) return;
  if (input->touchSupported()) {
    if (input->touchCount() > 0 && input->GetTouch(0).phase == qe::TouchPhase::Began)
      OnTouchScreen.Invoke(input->GetTouch(0).position);
  } else if (input->GetMouseButtonDown(0)) {
    OnTouchScreen.Invoke(input->mousePosition());
  }
}

}  // namespace Tamarow::Quennel2_Velloran
