#pragma once
// Reading a whole input file (content, settings, scripts) without ever hanging or
// throwing. Only a regular file is opened: a folder, a device (/dev/zero never ends) or
// a FIFO (opening one waits for a writer) is refused before any open, and a failed read
// is an answer with its reason, never an exception.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qe {

/// Larger input files are refused rather than read into memory (the biggest content
/// file, a font, is about 20 MB).
inline constexpr std::uintmax_t kMaxFileContentsBytes = 256u << 20;

/// True when `path` names a regular file (symbolic links followed); otherwise `error`
/// says what is there instead ("does not exist", "is a folder", "is not a regular file").
bool IsRegularInputFile(const std::filesystem::path& path, std::string& error);

/// The bytes of the regular file at `path`; nothing, with `error` saying why, when it is
/// not a regular file, cannot be opened or read, or is larger than `maxBytes`.
std::optional<std::string> ReadFileContents(const std::filesystem::path& path, std::string& error,
                                            std::uintmax_t maxBytes = kMaxFileContentsBytes);

}  // namespace qe
