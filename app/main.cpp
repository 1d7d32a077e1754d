// The game binary: a window by default, the headless driver with --headless.
#include <fstream>
#include <iostream>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "app/host/window_loop.h"
#include "engine/core/log.h"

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
  if (options->headless) {
    qe::SetLogToStderr(false);  // console lines become `log` events
    if (options->deviceLanguage.empty()) options->deviceLanguage = "English";
    app::GameHost host(*options);
    app::InstallGame(host);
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
  app::InstallGame(host);
  const int rc = app::RunWindowLoop(host);
  if (rc == 3) std::cerr << "No window could be opened; run with --headless to use the driver.\n";
  return rc;
}
