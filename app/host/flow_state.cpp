/*
 * Builds the `ui` object of the driver's `state` by reading the menus' singletons and the window
 * pointers in `FlowWindows`, changing nothing in the game.
 */
#include "app/host/flow_state.h"

#include "engine/platform/desktop_ad_network.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/ui_text.h"
#include "game/flow/game_ui_manager.h"
#include "game/flow/intro_ui_manager.h"
#include "game/flow/random_apps_manager.h"
#include "game/flow/unlock_manager.h"
#include "game/gameplay/input_touch.h"

namespace app {

using namespace Tamarow::Quennel2_Velloran;

// Assigns `s["ui"]` whole, so `ui` fields set by a state provider that ran earlier are lost; those
// that fill in the banner must run after this one.
void AddFlowState(const FlowWindows& w, nlohmann::json& s) {
  // The singletons are fetched again on each call, and a null one reports false or an empty string
  // instead of failing.
  const GameUIManager* gui = GameUIManager::Instance;
  const IntroUIManager* intro = IntroUIManager::instance;
  // A window pointer that is null counts as not shown.
  auto shown = [](const WindowShell* shell) { return shell && shell->isShown(); };
  const UnlockManager* unlock = UnlockManager::Instance;
  const Tamarow::Plus::RandomAppsManager* promo = Tamarow::Plus::RandomAppsManager::Instance;
  // Made an array up front because a default json value is null: with no reason held, `tapGate`
  // prints as [] and not null.
  nlohmann::json gate = nlohmann::json::array();
  for (TapGate::Reason r : TapGate::All())
    if (TapGate::Holds(r)) gate.push_back(TapGate::Name(r));
  // "blockInput": a window or Home keeps the board from taps (the older switch's meaning);
  // "tapGate": every reason the gate holds now.
  s["ui"] = {{"blockInput", InputTouch::BLOCK_INPUT || TapGate::Holds(TapGate::Reason::BoardHiddenByHome)},
             {"tapGate", gate},
             {"playButton", gui && gui->PlayBtn && gui->PlayBtn->activeInHierarchy()},
             {"lockButton", gui && gui->LockBtn && gui->LockBtn->activeInHierarchy()},
             {"introMenu", IntroMenu::instance && IntroMenu::instance->gameObject().activeInHierarchy()},
             {"levelText", intro && intro->m_levelText ? intro->m_levelText->text : std::string()},
             {"windows",
              {{"settings", shown(w.settings)},
               {"missions", shown(w.missions)},
               {"unlock", unlock && unlock->UI && unlock->UI->activeInHierarchy()},
               {"rate", shown(w.rate)},
               {"link", shown(w.link)},
               {"language", shown(w.language)}}},
             {"promoStrip", promo && promo->isShown()},
             {"banner", false},  // the host fills in the banner from the ad network
             {"bannerHeight", 0}};
}

}  // namespace app
