#include "engine/store/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

namespace qe {
namespace fs = std::filesystem;

namespace {
constexpr const char* kAppFolder = "quennel";

/// An environment variable holding an absolute path, else an empty path. Relative values
/// are ignored as the XDG base-directory rules ask.
fs::path AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  fs::path p(value);
  return p.is_absolute() ? p : fs::path();
}

fs::path BaseFolder() {
#if defined(_WIN32)
  if (fs::path appData = AbsoluteEnv("APPDATA"); !appData.empty()) return appData;
  return fs::current_path();
#else
  fs::path home = AbsoluteEnv("HOME");
  if (home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) home = pw->pw_dir;
  }
#if defined(__APPLE__)
  if (!home.empty()) return home / "Library" / "Application Support";
#else
  if (fs::path xdg = AbsoluteEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg;
  if (!home.empty()) return home / ".local" / "share";
#endif
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path(".") : cwd;  // no home at all: keep the files next to the game
#endif
}
}  // namespace

fs::path DefaultDataDir() {
  const fs::path dir = BaseFolder() / kAppFolder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) LogError("Cannot create the data folder {}: {}", dir.string(), ec.message());
  return dir;
}

fs::path StoreFilePath(const fs::path& dataDir) { return dataDir / kStoreFileName; }

}  // namespace qe
