#include "game/gameplay/input_touch.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "game/gameplay/game_links.h"

namespace Tamarow::Quennel2_Velloran {

void InputTouch::FixedUpdate() {
  // The play (resume) button follows the block flag; over the intro menu there is no
  // game to resume, and the menu has its own play button.
  const bool playShown = GameLinks::IsPlayBtnShown && GameLinks::IsPlayBtnShown();
  const bool playWanted = BLOCK_INPUT && !INTRO_MENU_SHOWN;
  if (playWanted && !playShown) GameLinks::Call(GameLinks::ShowPlayBtn);
  if (!playWanted && playShown) GameLinks::Call(GameLinks::HidePlayBtn);
  // Taps on a window or on the menu are theirs, never shots on the board behind them.
  if (BLOCK_INPUT || INTRO_MENU_SHOWN) return;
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
