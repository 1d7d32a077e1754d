// The ad simulator's settings file (ads.json) on any bytes: whatever it holds, the
// latency stays in its range and nothing crashes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/desktop_ad_network.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path file = [] {
    qe::SetLogToStderr(false);
    return fs::temp_directory_path() / ("quennel-fuzz-ads-" + std::to_string(getpid()) + ".json");
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  qe::DesktopAdNetwork ads;
  ads.LoadSettings(file);
  if (!(ads.Latency() >= 0 && ads.Latency() <= 600)) std::abort();
  return 0;
}
