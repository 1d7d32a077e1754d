#include "game/flow/service_windows.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/flow/language_window.h"
#include "game/flow/mission_window.h"
#include "game/flow/promo_scene.h"
#include "game/flow/settings_window.h"
#include "game/flow/unlock_manager.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
/// Runs `fill` with the window's root inactive, so its new manager wakes with every
/// field set, as from a scene file.
template <typename F>
void Fill(WindowShell* shell, F fill) {
  if (!shell) return;
  qe::GameObject& root = shell->gameObject();
  root.SetActive(false);
  fill(root);
  root.SetActive(true);
}
}  // namespace

void BuildServiceWindows(qe::Engine& e, const FlowWindows& w) {
  qe::GameObject* game = e.Find("GameCanvas");
  qe::GameObject* missionButton = e.Find("GameCanvas/BtnsUI/MissionBtn");
  Fill(w.link, [](qe::GameObject& root) { BuildLinkWindow(root); });
  Fill(w.settings, [](qe::GameObject& root) { BuildSettingsWindow(root); });
  Fill(w.missions, [&](qe::GameObject& root) { BuildMissionWindow(e, root, missionButton); });
  Fill(w.language, [](qe::GameObject& root) { BuildLanguageWindow(root); });
  if (game) BuildPromoStrip(e, *game);
}

}  // namespace Tamarow::Quennel2_Velloran
