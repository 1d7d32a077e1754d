#pragma once
// Setting a damaged database file aside so that a fresh one can take its place,
// keeping the old bytes for a later look.
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace qe {

/// "20250131T235959Z": a UTC time stamp that sorts and is safe in file names.
std::string UtcStamp(std::chrono::system_clock::time_point when);

/// Renames `file` to "<name>.corrupt-<UTC stamp>" in the same folder (with "-1", "-2", ...
/// when that name is taken), together with its "-wal", "-shm" and "-journal" companions, which keep
/// their suffixes so the set still opens as one database. Returns the new path of the
/// main file, or an empty path with `ec` set when it could not be moved.
std::filesystem::path MoveAsideCorrupt(const std::filesystem::path& file, std::error_code& ec);

}  // namespace qe
