// The font manifest (fonts.json) on any bytes: faces named by it may be missing or not
// fonts at all; the library answers every script and never crashes or hangs (a face
// naming a FIFO or a device is refused before it is opened).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/text/font_library.h"
#include "engine/text/script_runs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = [] {
    qe::SetLogToStderr(false);
    const fs::path f = fs::temp_directory_path() / ("quennel-fuzz-fonts-" + std::to_string(getpid()));
    fs::create_directories(f);
    return f;
  }();
  {
    std::ofstream out(folder / "fonts.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const qe::FontLibrary fonts(folder.string());
  for (int s = 0; s < qe::kScriptCount; ++s) {
    const qe::FaceId face = fonts.FaceFor(static_cast<qe::Script>(s), qe::HanVariant::Auto);
    fonts.Open(face, 16);
  }
  return 0;
}
