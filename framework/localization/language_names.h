#pragma once
// Each language's name in itself ("Français", "日本語"), for language lists. The names
// are content (content/localization/language_names.json).
#include <string>

#include "framework/localization/language.h"

namespace LumoraEngine::Localization {

/// The native name of `language`; its enumerator name when the list lacks it.
std::string NativeLanguageName(Language language);

}  // namespace LumoraEngine::Localization
