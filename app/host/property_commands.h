#pragma once
// The driver's `inspect PATH` and `set PATH COMPONENT PROPERTY VALUE`, answered by the
// reflection layer that the live inspector also uses.
namespace app {

class GameHost;

/// Registers the framework and gameplay types and installs the two commands.
void InstallInspectCommands(GameHost& host);

}  // namespace app
