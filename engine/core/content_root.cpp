/*
 * Keeps one content folder for the whole process, worked out from the executable's place when
 * first asked for, and vets the relative paths to be looked up beneath it. The vetting works on
 * the text of the path alone and does not touch the disk.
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

std::optional<std::filesystem::path> ContentRelativePath(std::string_view path, std::string& error) {
  if (path.empty()) {
    error = "content paths are not empty";
    return std::nullopt;
  }
  if (path.find('\0') != std::string_view::npos) {
    error = "content paths hold no NUL character";
    return std::nullopt;
  }
  const std::filesystem::path p(path);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
    error = "content paths are relative";
    return std::nullopt;
  }
  std::filesystem::path normal = p.lexically_normal();
  // Normalising leaves ".." only at the front of a relative path, so the first element decides:
  // "a/../../x" has become "../x", while "a/../x" is just "x".
  if (!normal.empty() && *normal.begin() == "..") {
    error = "it leaves the content folder";
    return std::nullopt;
  }
  return normal;
}

std::filesystem::path ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path ContentRootNextTo(const std::filesystem::path& exeDir) {
  return (exeDir / ".." / "share" / "quennel").lexically_normal();
}

}  // namespace qe
