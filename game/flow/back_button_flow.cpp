#include "game/flow/back_button_flow.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "framework/services/back_button_manager.h"
#include "framework/services/toast.h"
#include "game/flow/intro_ui_manager.h"
#include "game/gameplay/game_links.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
using LumoraEngine::BackButtonManager;
using LumoraEngine::Toast;

/// Every window's close button is named "BtnClose" and the window's name.
constexpr std::string_view kClosePrefix = "BtnClose";
}  // namespace

void BackButtonFlow::Awake() {
  instance = this;
  BackButtonManager::SetAction([] {
    if (instance) instance->OnBack();
  });
}

void BackButtonFlow::OnDestroy() {
  if (instance == this) instance = nullptr;
}

qe::GameObject* BackButtonFlow::TopCloseButton(qe::Engine& engine) {
  const qe::UISystem* ui = engine.GetSystem<qe::UISystem>();
  qe::GameObject* top = nullptr;
  // Hierarchy order is drawing order within the window canvas, which is built last.
  for (qe::Button* b : engine.FindObjectsOfType<qe::Button>()) {
    const qe::GameObject& obj = b->gameObject();
    if (!b->interactable || !obj.name().starts_with(kClosePrefix)) continue;
    if (ui && !ui->IsShown(obj)) continue;
    top = &b->gameObject();
  }
  return top;
}

void BackButtonFlow::StyleToast(qe::Engine& engine) {
  const qe::UISystem* ui = engine.GetSystem<qe::UISystem>();
  const float height = ui ? ui->screenSize().y : 1920.f;
  qe::UIBoxStyle style = Toast::Style();
  style.fontSize = std::max(18, static_cast<int>(height / 40));
  const int pad = style.fontSize / 2;
  style.padding = {pad * 2, pad * 2, pad, pad};
  style.border = {pad, pad, pad, pad};
  Toast::SetStyle(style);
  // Bottom toasts stand on the banner's strip, never under it, with a little air.
  const int banner = GameLinks::BannerHeightPixels ? GameLinks::BannerHeightPixels() : 0;
  Toast::SetBottomInset(banner > 0 ? static_cast<float>(banner + pad) : static_cast<float>(pad));
}

void BackButtonFlow::OnBack() {
  qe::Engine& engine = gameObject().engine();
  if (qe::GameObject* close = TopCloseButton(engine)) {
    close->GetComponent<qe::Button>()->Press();
    BackButtonManager::RestartCount();  // the next press starts counting again
    return;
  }
  IntroMenu* menu = IntroMenu::instance;
  if (menu && menu->UI && !menu->UI->activeInHierarchy()) {
    menu->PlayAnimationGameToIntro({});  // the level stays on the board behind the menu
    BackButtonManager::RestartCount();
    return;
  }
  StyleToast(engine);
  BackButtonManager::ExitStep();
}

}  // namespace Tamarow::Quennel2_Velloran
