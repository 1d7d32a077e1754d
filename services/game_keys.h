#pragma once
// Every key the game and its services keep in the persisted store, in one place.
// Level numbers are stored unfolded (levels above 1200 included).
#include <string>

namespace Tamarow::Plus::GameKeys {

inline constexpr const char* LastPlayed = "LastPlayed";        ///< int: level on the board or about to be built
inline constexpr const char* LevelUnlocked = "LevelUnlocked";  ///< int: highest level reached
inline constexpr const char* Sound = "Sound";                  ///< int 0/1, default 1
inline constexpr const char* Black = "Black";                  ///< int 0/1: single-colour mode
inline constexpr const char* UserLanguage = "userlanguage";    ///< string: chosen Language name, "null" for none
inline constexpr const char* UserLanguageNone = "null";
inline constexpr const char* AdsTimes = "Adstimes";            ///< int: rewards earned
inline constexpr const char* AutoShowRate = "AutoShowRate";    ///< int 0/1: automatic review prompt used up
inline constexpr const char* InAppRate = "InAppRate";          ///< int 0/1: outcome of the last in-app review
inline constexpr const char* Level = "LEVEL";                  ///< int: cross-promotion lock

/// "missionNum" + index: progress count of mission `index` (0 to 8).
inline std::string MissionNum(int index) { return "missionNum" + std::to_string(index); }
/// "missionLv" + index: mission level 0 to 5.
inline std::string MissionLv(int index) { return "missionLv" + std::to_string(index); }
/// "missionRLv" + index: index of the mission's current target 0 to 4.
inline std::string MissionRLv(int index) { return "missionRLv" + std::to_string(index); }

}  // namespace Tamarow::Plus::GameKeys
