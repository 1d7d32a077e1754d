#pragma once
// The menus' part of the driver's `state`: block flag, buttons, intro menu, windows.
#include <nlohmann/json.hpp>

#include "game/flow/flow_scene.h"

namespace app {

void AddFlowState(const Tamarow::Quennel2_Velloran::FlowWindows& windows, nlohmann::json& state);

}  // namespace app
