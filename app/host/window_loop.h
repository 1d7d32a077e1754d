#pragma once
// Window mode: an SDL window, real time, mouse and keys as touches.
#include "app/host/game_host.h"

namespace app {

/// Runs until the window closes or the game quits. Returns the exit code; 3 when no
/// window could be opened.
int RunWindowLoop(GameHost& host);

}  // namespace app
