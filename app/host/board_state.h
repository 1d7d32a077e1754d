#pragma once
// The board's part of the driver's `state`: level, game flags, queues, rings, flying
// dots and the camera.
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace app {

void AddBoardState(qe::Engine& engine, nlohmann::json& state);

}  // namespace app
