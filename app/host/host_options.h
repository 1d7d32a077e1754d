#pragma once
// Command-line options of the game binary.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct HostOptions {
  bool headless = false;
  std::string scriptFile;            ///< driver commands from this file instead of stdin
  std::filesystem::path dataDir;     ///< empty: the user's data folder
  std::uint32_t seed = 1;
  bool seedGiven = false;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string deviceLanguage;        ///< empty: English in headless mode, the OS locale in a window
  std::string scene;                 ///< empty: the game; else a scene to start in (framework-showcase)
  std::filesystem::path contentDir;  ///< empty: share/quennel next to the binary's folder
  std::string inspect;               ///< window mode: open the live inspector at start on these objects (paths joined by ',')
  bool help = false;                 ///< --help: print the usage and exit
};

/// Parses argv; on error returns nullopt and sets `error`.
std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error);
/// The usage text: one line of synopsis, then one line per option.
std::string HostUsage();

}  // namespace app
