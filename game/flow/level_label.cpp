/*
 * Rewrites the label on each OnCreateGame event while enabled; subscribing with `this` as owner
 * lets OnDisable remove exactly this handler.
 */
#include "game/flow/level_label.h"

#include <string>

#include "engine/ui/ui_text.h"
#include "game/gameplay/game_events.h"

namespace Tamarow::Quennel2_Velloran {

void LevelLabel::OnEnable() {
  GameEvents::OnCreateGame.Subscribe([this](int level) {
    if (label) label->text = "Lv " + std::to_string(level);
  }, this);
}

void LevelLabel::OnDisable() { GameEvents::OnCreateGame.UnsubscribeOwner(this); }

}  // namespace Tamarow::Quennel2_Velloran
