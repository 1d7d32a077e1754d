// The localization template and its tables on any bytes: the first byte chooses which
// file the rest becomes (the template or the English table); loading reports what it
// cannot use and never crashes or reads outside the content folder's tables.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/localization/localization_resources.h"
#include "framework/localization/localization_template.h"

using namespace LumoraEngine::Localization;
namespace fs = std::filesystem;

namespace {
void WriteFile(const fs::path& p, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path root = [] {
    qe::SetLogToStderr(false);
    const fs::path r = fs::temp_directory_path() / ("quennel-fuzz-l10n-" + std::to_string(getpid()));
    fs::create_directories(r / "localization" / "tables");
    LocalizationResources::SetRoot(r.string());
    return r;
  }();
  if (size == 0) return 0;
  const fs::path templ = root / "localization" / "KovaLocalization.json";
  const fs::path table = root / "localization" / "tables" / "English.json";
  if (data[0] & 1) {
    WriteFile(templ, data + 1, size - 1);
    std::ofstream(table) << R"({"language": "English", "strings": {"A": "a {0}"}})";
  } else {
    std::ofstream(templ) << R"({"languages": ["English"], "stringKeys": ["A"]})";
    WriteFile(table, data + 1, size - 1);
  }
  qe::Engine engine;  // a fresh template cache for every input
  LocalizationTemplate::Load(engine, "localization/KovaLocalization");
  return 0;
}
