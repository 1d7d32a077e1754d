/*
 * Converts between Language values and their enumerator names through one table indexed by the
 * enumerator's number. ToString reads the table at that index; ParseLanguage searches it and casts
 * the index it finds back to a Language.
 */
#include "framework/localization/language.h"

#include <string>

namespace LumoraEngine::Localization {

namespace {

// Entry i must name the enumerator with value i: 1 is French, 33 is ChineseTW. A list one name
// short would still compile and end in an empty name, which ParseLanguage would then match for
// empty text.
constexpr std::array<std::string_view, kLanguageCount> kNames = {
    "English", "French",   "Spanish",   "Italian",  "German",    "Korean",     "Chinese", "Japanese", "Russian",
    "Portuguese", "Polish", "Bengali",  "Bosnian",  "Catalan",   "Czech",      "Welsh",   "Danish",   "Finnish",
    "Hindi",   "Croatian", "Hungarian", "Indonesian", "Dutch",   "Slovak",     "Albanian", "Serbian", "Swedish",
    "Swahili", "Tamil",    "Thai",      "Turkish",  "Vietnamese", "Arabic",    "ChineseTW"};

// Changes A to Z alone and leaves other bytes as they are, whatever the C locale.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

}  // namespace

const std::array<Language, kLanguageCount>& AllLanguages() {
  // Built once, on the first call, so the returned reference stays valid.
  static const std::array<Language, kLanguageCount> all = [] {
    std::array<Language, kLanguageCount> a{};
    for (int i = 0; i < kLanguageCount; ++i) a[static_cast<std::size_t>(i)] = static_cast<Language>(i);
    return a;
  }();
  return all;
}

std::string ToString(Language language) {
  const auto i = static_cast<std::int32_t>(language);
  if (i >= 0 && i < kLanguageCount) return std::string(kNames[static_cast<std::size_t>(i)]);
  return std::to_string(i);
}

std::optional<Language> ParseLanguage(std::string_view name, bool ignoreCase) {
  for (int i = 0; i < kLanguageCount; ++i) {
    const std::string_view n = kNames[static_cast<std::size_t>(i)];
    if (ignoreCase ? EqualIgnoringCase(n, name) : n == name) return static_cast<Language>(i);
  }
  return std::nullopt;
}

}  // namespace LumoraEngine::Localization
