#include "game/gameplay/input_touch.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "game/gameplay/game_links.h"

namespace Tamarow::Quennel2_Velloran {

bool InputTouch::BoardInView() {
  const qe::Camera* cam = qe::Camera::main();
  // The board stands at x = 0; level changes slide the camera in from the side.
  return !cam || std::fabs(cam->transform().position().x) <= kInViewSlack;
}

void InputTouch::FixedUpdate() {
  TapGate::Set(TapGate::Reason::BoardNotInView, !BoardInView());
  // The play (resume) button follows the block flag; over the intro menu there is no
  // game to resume, and the menu has its own play button.
  const bool playShown = GameLinks::IsPlayBtnShown && GameLinks::IsPlayBtnShown();
  const bool playWanted = BLOCK_INPUT && !INTRO_MENU_SHOWN;
  if (playWanted && !playShown) GameLinks::Call(GameLinks::ShowPlayBtn);
  if (!playWanted && playShown) GameLinks::Call(GameLinks::HidePlayBtn);
  const qe::InputSystem* input = gameObject().engine().GetSystem<qe::InputSystem>();
  if (!input || OnTouchScreen.Empty()) return;
  bool began = false;
  qe::Vec2 at{};
  if (input->touchSupported()) {
    began = input->touchCount() > 0 && input->GetTouch(0).phase == qe::TouchPhase::Began;
    if (began) at = input->GetTouch(0).position;
  } else if (input->GetMouseButtonDown(0)) {
    began = true;
    at = input->mousePosition();
  }
  // Taps on a window, the menu or a button are theirs, never shots on the board behind;
  // a tap before the board is in view (or under an ad, or while paused) is dropped.
  if (began && TapGate::Admit()) OnTouchScreen.Invoke(at);
}

}  // namespace Tamarow::Quennel2_Velloran
