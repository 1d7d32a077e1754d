/*
 * Two functions without state: a stored choice is returned unchecked, and only the device's
 * language is renamed and tested against the language list.
 */
#include "services/launch_language.h"

#include "services/game_keys.h"

namespace Tamarow::Plus {

std::string GameLanguageName(std::string_view deviceLanguage) {
  if (deviceLanguage == "ChineseSimplified") return "Chinese";
  if (deviceLanguage == "ChineseTraditional") return "ChineseTW";
  return std::string(deviceLanguage);
}

std::string LaunchLanguage(std::string_view stored, std::string_view deviceLanguage,
                           const std::function<bool(std::string_view)>& hasEntry) {
  if (stored != GameKeys::UserLanguageNone) return std::string(stored);
  const std::string device = GameLanguageName(deviceLanguage);
  // Calling an empty std::function would throw, so hasEntry is tested first; without it the result
  // is English.
  return hasEntry && hasEntry(device) ? device : "English";
}

}  // namespace Tamarow::Plus
