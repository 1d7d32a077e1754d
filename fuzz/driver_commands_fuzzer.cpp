// The headless driver on any command lines, against one running game: every line is
// answered (an error at worst) and the game goes on. Lines that would run for minutes
// of game time or write files are shortened to one frame (a swipe to one that ends at once).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/host/command_line.h"
#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "app/host/host_options.h"
#include "engine/core/log.h"

namespace {
struct Game {
  std::ostringstream out;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::HeadlessDriver> driver;
  Game() {
    qe::SetLogToStderr(false);
    app::HostOptions o;
    o.headless = true;
    o.dataDir = std::filesystem::temp_directory_path() / ("quennel-fuzz-driver-" + std::to_string(getpid()));
    host = std::make_unique<app::GameHost>(o);
    app::InstallGame(*host);
    driver = std::make_unique<app::HeadlessDriver>(*host, out);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game* game = new Game();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream lines(text);
  int n = 0;
  for (std::string line; std::getline(lines, line) && n < 16; ++n) {
    const std::vector<std::string> words = app::SplitCommand(line);
    std::string error;
    (void)app::ParseHostOptions(words, error);
    if (!words.empty() && (words[0] == "wait" || words[0] == "frames" || words[0] == "screenshot" ||
                           words[0] == "quit"))
      line = "frames 1";
    if (words.size() == 6 && words[0] == "swipe")  // a swipe of up to a minute: kept, at once
      line = "swipe " + words[1] + " " + words[2] + " " + words[3] + " " + words[4] + " 0";
    game->driver->Execute(line);
    game->out.str("");
  }
  return 0;
}
