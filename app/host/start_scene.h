#pragma once
// Which scene a run starts in: the game, or a scene named on the command line.
#include <string>

namespace app {

class GameHost;

/// Installs what `host.options().scene` names: the game when it is empty, the framework
/// showcase for "framework-showcase". False, with `error` set, for any other name.
bool InstallStartScene(GameHost& host, std::string& error);

/// The framework showcase with what it needs of the host: audio, and the console and
/// toasts as driver events.
void InstallShowcase(GameHost& host);

}  // namespace app
