#pragma once
// The whole game, headless, over one data folder, played level after level by the
// careful player (the crash test and the soak run it). Every save of the store can be
// reported on a file descriptor as one JSON line before its commit and one after, so a
// watcher knows what the file may hold at any moment.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace app {
class GameHost;
}

namespace careful_session {

struct SessionOptions {
  std::filesystem::path dataDir;
  std::uint32_t seed = 1;
  /// Settings chosen for this run, set through the game's own buttons and commands.
  bool toggleSound = false;
  bool toggleBlack = false;
  std::string language;  ///< empty: unchanged
};

/// Called between games with the number played so far; false ends the session.
using BetweenGames = std::function<bool(int games, app::GameHost& host)>;

/// Plays until killed, until `maxGames` games were played (when not negative) or until
/// `between` says stop; returns the number of games played. Saves are reported on
/// `reportFd` unless it is negative.
int RunSession(const SessionOptions& options, int reportFd, int maxGames = -1, const BetweenGames& between = {});

}  // namespace careful_session
