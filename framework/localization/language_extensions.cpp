/*
 * Ties a Language to its Locale by text: the enumerator name must equal a locale's current Name,
 * including letter case.
 */
#include "framework/localization/language_extensions.h"

namespace LumoraEngine::Localization {

Locale* LanguageExtensions::ToLocale(Language language) { return Locale::WithName(ToString(language)); }

std::string LanguageExtensions::Code(Language language) {
  const Locale* locale = ToLocale(language);
  return locale ? locale->LanguageCode() : std::string();
}

}  // namespace LumoraEngine::Localization
