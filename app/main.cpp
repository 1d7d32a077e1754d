// The game binary: a window by default, the headless driver with --headless.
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

namespace {
/// Without its level table the game would play made-up levels: it does not start.
bool ContentFound() {
  const std::filesystem::path table = qe::ContentRoot() / "levels" / "levels.tsv";
  std::error_code ec;
  if (std::filesystem::is_regular_file(table, ec) && std::ifstream(table, std::ios::binary)) return true;
  std::cerr << "quennel: the level table " << table.string() << " cannot be read; the content folder is "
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
      std::ifstream script(options->scriptFile);
      if (!script) {
        std::cout << R"({"error": "cannot read the script file"})" << std::endl;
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
