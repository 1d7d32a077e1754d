/*
 * Works out the content folder from the running executable's location on first use and keeps it in
 * one shared slot, which SetContentRoot can overwrite or, with an empty path, reset.
 */
#include "engine/core/content_root.h"

#include <system_error>
#include <utility>

namespace qe {

namespace {
std::filesystem::path& Slot() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

const std::filesystem::path& ContentRoot() {
  std::filesystem::path& root = Slot();
  if (root.empty()) root = ContentRootNextTo(ExecutableDir());
  return root;
}

void SetContentRoot(std::filesystem::path root) { Slot() = std::move(root); }

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path ContentRootNextTo(const std::filesystem::path& exeDir) {
  // The ".." is folded textually: /opt/bin gives /opt/share/quennel.
  return (exeDir / ".." / "share" / "quennel").lexically_normal();
}

}  // namespace qe
