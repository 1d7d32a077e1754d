#pragma once
// Fills the window shells of the menus with the app services' windows (settings,
// missions, language, the promotion link) and adds the promotion strip to the game
// canvas.
#include "game/flow/flow_scene.h"

namespace Tamarow::Quennel2_Velloran {

void BuildServiceWindows(qe::Engine& engine, const FlowWindows& windows);

}  // namespace Tamarow::Quennel2_Velloran
