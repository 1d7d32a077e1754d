// The promotion list reader on any text: every record it keeps has the five fields'
// worth of content it needs (an Android address), and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "services/app_parse_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (qe::SetLogToStderr(false), true);
  (void)quiet;
  const std::optional<std::string> text(std::string(reinterpret_cast<const char*>(data), size));
  const Tamarow::Plus::AppParseManager list(text, "quennel");
  for (const auto& app : list.GetAppList())
    if (app.aaddres.find('\n') != std::string::npos || app.aaddres.find('\r') != std::string::npos) std::abort();
  return 0;
}
