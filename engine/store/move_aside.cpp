#include "engine/store/move_aside.h"

#include <ctime>
#include <string>

namespace qe {
namespace fs = std::filesystem;

namespace {
fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Looks at a link itself, so a dangling symlink counts as a taken name; a lookup that errors
// counts as absent.
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}
}  // namespace

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
#ifdef _WIN32
  gmtime_s(&tm, &t);
#else
  gmtime_r(&t, &tm);
#endif
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

fs::path MoveAsideCorrupt(const fs::path& file, std::error_code& ec) {
  ec.clear();
  const std::string base = file.filename().string() + ".corrupt-" + UtcStamp(std::chrono::system_clock::now());
  fs::path target;
  for (int n = 0;; ++n) {
    target = file.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
    if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) && !Exists(WithSuffix(target, "-shm")) &&
        !Exists(WithSuffix(target, "-journal")))
      break;
  }
  fs::rename(file, target, ec);
  if (ec) return {};
  // A rollback journal left by a kill goes too: it belongs to the old bytes.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    std::error_code companionError;
    fs::rename(companion, WithSuffix(target, suffix), companionError);
    // A stale "-wal" left behind would be replayed into the fresh file, so remove it.
    if (companionError) fs::remove(companion, companionError);
  }
  return target;
}

}  // namespace qe
