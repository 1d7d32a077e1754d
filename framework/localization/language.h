#pragma once
// The 34 languages of the localization layer. The enumerator names are the persisted form
// of a language (the manager writes them, the language menu parses them) and name the
// flag pictures.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace LumoraEngine::Localization {

enum class Language : std::int32_t {
  English = 0,
  French = 1,
  Spanish = 2,
  Italian = 3,
  German = 4,
  Korean = 5,
  Chinese = 6,
  Japanese = 7,
  Russian = 8,
  Portuguese = 9,
  Polish = 10,
  Bengali = 11,
  Bosnian = 12,
  Catalan = 13,
  Czech = 14,
  Welsh = 15,
  Danish = 16,
  Finnish = 17,
  Hindi = 18,
  Croatian = 19,
  Hungarian = 20,
  Indonesian = 21,
  Dutch = 22,
  Slovak = 23,
  Albanian = 24,
  Serbian = 25,
  Swedish = 26,
  Swahili = 27,
  Tamil = 28,
  Thai = 29,
  Turkish = 30,
  Vietnamese = 31,
  Arabic = 32,
  ChineseTW = 33,
};

inline constexpr int kLanguageCount = 34;

/// Every language, in enumerator order.
const std::array<Language, kLanguageCount>& AllLanguages();

/// The enumerator name ("English", "ChineseTW"); a value outside the enumeration gives
/// its number as text, as an enumeration prints an undeclared value.
std::string ToString(Language language);

/// The language whose enumerator name is `name`: exactly, or ignoring ASCII letter case
/// when `ignoreCase`. Nothing for any other text.
std::optional<Language> ParseLanguage(std::string_view name, bool ignoreCase = false);

}  // namespace LumoraEngine::Localization
