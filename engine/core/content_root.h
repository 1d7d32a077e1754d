#pragma once
// The folder of the authored content (levels, translations, sounds, fonts, flags). It is
// found next to the running program, in the layout an install makes: bin/quennel and
// share/quennel/. The build tree mirrors that layout, so built programs and tests find
// the source tree's content the same way. A launcher may point it elsewhere.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qe {

/// The content folder: the one set, else ContentRootNextTo(ExecutableDir()).
const std::filesystem::path& ContentRoot();
/// Points every later content lookup at `root`; empty goes back to the default.
void SetContentRoot(std::filesystem::path root);

/// The rule for every content path: `path` relative to the content folder, normalised
/// ("a/./b" is "a/b"). Nothing, with `error` saying why, when it is empty, absolute or
/// climbs out of the folder ("../x", "a/../../x"); devices and other files that are not
/// regular are refused when read (see file_contents.h).
std::optional<std::filesystem::path> ContentRelativePath(std::string_view path, std::string& error);

/// The folder of the running executable (empty when the system does not say).
std::filesystem::path ExecutableDir();
/// The content folder of an executable in `exeDir`: exeDir/../share/quennel.
std::filesystem::path ContentRootNextTo(const std::filesystem::path& exeDir);

}  // namespace qe
