#pragma once
// Puts the localization layer into a host: the driver commands `language NAME` and
// `text KEY`, and the `language` field of `state`.
#include "app/host/game_host.h"

namespace app {

void InstallLocalization(GameHost& host);

}  // namespace app
