// The game binary: a window by default, the headless driver with --headless.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "app/host/start_scene.h"
#include "app/host/window_loop.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "game/flow/flow_links.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/level_table.h"

namespace {
/// Without a level table it can play the game would play made-up levels: it does not
/// start, whether the table is missing, unreadable or holds no valid row.
bool ContentFound() {
  const std::filesystem::path table = qe::ContentRoot() / "levels" / "levels.tsv";
  const std::optional<std::string> problem = Tamarow::Quennel2_Velloran::LevelTableProblem(table.string());
  if (!problem) return true;
  std::cerr << "quennel: the level table " << table.string() << " " << *problem << "; the content folder is "
            << qe::ContentRoot().string() << " (set it with --content-dir DIR)\n";
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseHostOptions(args, error);
  if (!options) {
    std::cerr << error << '\n' << app::HostUsage() << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << app::HostUsage() << '\n';
    return 0;
  }
  if (!options->contentDir.empty()) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::absolute(options->contentDir, ec);
    qe::SetContentRoot(ec ? options->contentDir : dir);
  }
  if (!ContentFound()) return 1;
  if (options->headless) {
    qe::SetLogToStderr(false);  // console lines become `log` events
    if (options->deviceLanguage.empty()) options->deviceLanguage = "English";
    app::GameHost host(*options);
    if (!app::InstallStartScene(host, error)) {
      std::cout << nlohmann::json{{"error", error}}.dump() << std::endl;
      return 2;
    }
    app::HeadlessDriver driver(host, std::cout);
    if (!options->scriptFile.empty()) {
      // A folder opens as a stream whose first read throws: refused by name. FIFOs and
      // other streams stay allowed (a script may come from a pipe).
      std::error_code ec;
      const bool folder = std::filesystem::is_directory(options->scriptFile, ec);
      std::ifstream script;
      if (!folder) script.open(options->scriptFile);
      if (folder || !script) {
        const std::string why = folder ? "it is a folder" : std::strerror(errno);
        std::cout << nlohmann::json{{"error", "cannot read the script file " + options->scriptFile + ": " + why}}.dump()
                  << std::endl;
        return 2;
      }
      return driver.Run(script);
    }
    return driver.Run(std::cin);
  }
  app::GameHost host(*options);
  if (!app::InstallStartScene(host, error)) {
    std::cerr << error << '\n';
    return 2;
  }
  // A player's game says once which link slot nobody answers (the driver and the tests
  // run without it: their outputs are pinned).
  Tamarow::Quennel2_Velloran::GameLinks::ReportUnset = true;
  Tamarow::Quennel2_Velloran::FlowLinks::ReportUnset = true;
  const int rc = app::RunWindowLoop(host);
  if (rc == 3) std::cerr << "No window could be opened; run with --headless to use the driver.\n";
  return rc;
}
