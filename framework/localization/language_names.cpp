/*
 * Looks up a language's own name in a JSON list that is kept in memory until the content folder
 * changes, falling back to the enumerator name.
 */
#include "framework/localization/language_names.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/localization/localization_resources.h"

namespace LumoraEngine::Localization {

namespace {

constexpr const char* kNamesPath = "localization/language_names.json";

/// The list of the content folder in use, read once per folder.
const std::map<Language, std::string>& Names() {
  static std::string loadedFrom;
  static std::map<Language, std::string> names;
  if (loadedFrom == LocalizationResources::Root()) return names;
  // Recorded before the read, so a missing or malformed list is not read again on each lookup; the
  // enumerator names serve until the folder changes.
  loadedFrom = LocalizationResources::Root();
  names.clear();
  const std::optional<std::string> text = LocalizationResources::LoadText(kNamesPath);
  if (text) names = ParseLanguageNames(*text, kNamesPath);
  return names;
}

}  // namespace

std::map<Language, std::string> ParseLanguageNames(std::string_view text, std::string_view source) {
  std::map<Language, std::string> names;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // check below covers both cases.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    qe::LogError("Localization: {} is not an object of language names", source);
    return names;
  }
  for (const auto& [key, value] : doc.items()) {
    const std::optional<Language> language = ParseLanguage(key);
    if (language && value.is_string()) names[*language] = value.get<std::string>();
  }
  return names;
}

std::string NativeLanguageName(Language language) {
  const auto& names = Names();
  const auto it = names.find(language);
  return it == names.end() ? ToString(language) : it->second;
}

}  // namespace LumoraEngine::Localization
