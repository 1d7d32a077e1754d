#include "app/host/game_setup.h"

#include "engine/core/journal.h"
#include "engine/core/log.h"

namespace app {

void InstallGame(GameHost& host) {
  // Console lines reach the driver as `log` events.
  qe::AddLogSink([](qe::LogLevel level, std::string_view text) {
    qe::PostEvent("log", {{"level", qe::LogLevelName(level)}, {"text", std::string(text)}});
  });
  (void)host;
}

}  // namespace app
