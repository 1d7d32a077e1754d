#pragma once
// The child side of the crash test: the whole game, headless, over one data folder,
// played level after level by the careful player until the process is killed. Every
// save of the store is reported on a file descriptor as one JSON line before its commit
// and one after, so the parent knows what the file may hold at any moment.
#include <cstdint>
#include <filesystem>
#include <string>

namespace crashtest {

struct SessionOptions {
  std::filesystem::path dataDir;
  std::uint32_t seed = 1;
  /// Settings chosen for this run, set through the game's own buttons and commands.
  bool toggleSound = false;
  bool toggleBlack = false;
  std::string language;  ///< empty: unchanged
};

/// Plays until killed (or until `maxLevels` games were played, for tests); returns the
/// number of games played.
int RunSession(const SessionOptions& options, int reportFd, int maxLevels = -1);

}  // namespace crashtest
