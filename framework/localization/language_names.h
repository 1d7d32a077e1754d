#pragma once
// Each language's name in itself ("Français", "日本語"), for language lists. The names
// are content (content/localization/language_names.json).
#include <map>
#include <string>
#include <string_view>

#include "framework/localization/language.h"

namespace LumoraEngine::Localization {

/// The native name of `language`; its enumerator name when the list lacks it.
std::string NativeLanguageName(Language language);

/// The names in the text of a list (an object of enumerator names and texts); entries
/// that are not a known language with a text are left out; a text that is not such an
/// object gives none (logged, naming `source`).
std::map<Language, std::string> ParseLanguageNames(std::string_view text, std::string_view source);

}  // namespace LumoraEngine::Localization
