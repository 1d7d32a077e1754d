/*
 * Each frame Update checks for the escape key and, when it went down, presses the close button
 * that OpenWindowClose finds through a search of the active windows.
 */
#include "game/flow/escape_closes_window.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
// Searches depth first and skips inactive branches whole. A matching object whose button is
// missing or not interactable does not end the search, which goes on into its children.
qe::Button* CloseButtonIn(qe::Transform& t) {
  for (qe::Transform* child : t.children()) {
    qe::GameObject& obj = child->gameObject();
    if (!obj.activeInHierarchy()) continue;
    if (std::string_view(obj.name()).starts_with("BtnClose"))
      if (auto* button = obj.GetComponent<qe::Button>(); button && button->interactable) return button;
    if (qe::Button* found = CloseButtonIn(*child)) return found;
  }
  return nullptr;
}
}  // namespace

qe::Button* EscapeClosesWindow::OpenWindowClose() const {
  // Later windows draw over earlier ones: the last open one is on top.
  const auto& windows = transform().children();
  // An active window without a usable close button is passed over, so the one beneath it may close
  // instead.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->gameObject().activeInHierarchy())
      if (qe::Button* close = CloseButtonIn(**it)) return close;
  return nullptr;
}

void EscapeClosesWindow::Update() {
  const auto* input = gameObject().engine().GetSystem<qe::InputSystem>();
  if (!input || !input->GetKeyDown("escape")) return;
  if (qe::Button* close = OpenWindowClose()) close->Press();
}

}  // namespace Tamarow::Quennel2_Velloran
