#pragma once
// Puts the game into a host: its subsystems, scene, driver commands and state fields.
#include "app/host/game_host.h"

namespace app {

void InstallGame(GameHost& host);

}  // namespace app
