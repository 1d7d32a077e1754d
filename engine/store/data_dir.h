#pragma once
// Where the game keeps its files for this user.
#include <filesystem>
#include <string_view>

namespace qe {

/// File name of the persistent key-value store inside the data folder.
inline constexpr std::string_view kStoreFileName = "store.sqlite3";

/// The user's data folder: $XDG_DATA_HOME/quennel, else ~/.local/share/quennel (the
/// platform's application-data folder on Windows and macOS). Created when missing; when
/// that fails the path is still returned and the failure logged, and the store then
/// works in memory.
std::filesystem::path DefaultDataDir();

/// `dataDir`/store.sqlite3.
std::filesystem::path StoreFilePath(const std::filesystem::path& dataDir);

}  // namespace qe
