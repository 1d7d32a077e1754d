// Content paths of the localization layer on any bytes: a path it accepts lies inside
// the content folder, and reading it never leaves the folder, blocks or crashes (the
// folder holds a file, a subfolder, a FIFO and a link to a device to be reached).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "framework/localization/localization_resources.h"

using LumoraEngine::Localization::LocalizationResources;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root = [] {
    qe::SetLogToStderr(false);
    const fs::path base = fs::temp_directory_path() / ("quennel-fuzz-paths-" + std::to_string(getpid()));
    const fs::path r = base / "content";
    fs::create_directories(r / "localization" / "tables");
    std::ofstream(r / "localization" / "language_names.json") << R"({"French": "Fran\u00e7ais"})";
    std::ofstream(base / "outside.txt") << "outside";
    ::mkfifo((r / "fifo.json").c_str(), 0600);
    std::error_code ec;
    fs::create_symlink("/dev/zero", r / "zero.png", ec);
    LocalizationResources::SetRoot(r.string());
    return r;
  }();
  const std::string path(reinterpret_cast<const char*>(data), size);
  if (const auto full = LocalizationResources::FullPath(path)) {
    const fs::path relative = fs::path(*full).lexically_normal().lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") std::abort();
  }
  if (const auto text = LocalizationResources::LoadText(path); text && *text == "outside") std::abort();
  LocalizationResources::LoadTexture(path);
  LocalizationResources::ClearCache();
  return 0;
}
