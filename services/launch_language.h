#pragma once
// Which language the game starts in: the player's stored choice, else the device's
// language when the game has it, else English. Devices name the two Chinese scripts
// "ChineseSimplified" and "ChineseTraditional"; the game calls them Chinese and ChineseTW.
#include <functional>
#include <string>
#include <string_view>

namespace Tamarow::Plus {

/// The game's name for a device language ("ChineseSimplified" -> "Chinese",
/// "ChineseTraditional" -> "ChineseTW"); every other name unchanged.
std::string GameLanguageName(std::string_view deviceLanguage);

/// The launch language. `stored` is "userlanguage" ("null" when no choice yet);
/// `hasEntry` tells whether the language list has an entry of exactly that name.
std::string LaunchLanguage(std::string_view stored, std::string_view deviceLanguage,
                           const std::function<bool(std::string_view)>& hasEntry);

}  // namespace Tamarow::Plus
