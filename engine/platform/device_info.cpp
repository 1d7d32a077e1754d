/*
 * Works out screen density and banner height, turns locale codes and loosely spelled names into
 * the platform's language names, and makes and checks UUIDs. The banner height builds on
 * Density(), which falls back to an estimate from the stored screen size. CanonicalLanguageName
 * tries full names first and hands the rest to LanguageNameForLocale, so both draw on the same
 * table. The language and UUID functions share no mutable state.
 */
#include "engine/platform/device_info.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <random>
#include <vector>

namespace qe {

void DeviceInfo::SetScreenSize(int width, int height) {
  // Zero or negative sizes become 1, which keeps the estimated density above zero.
  m_width = width > 0 ? width : 1;
  m_height = height > 0 ? height : 1;
  // A square counts as portrait. This overwrites an earlier SetOrientation, so a host that needs
  // LandscapeRight or PortraitUpsideDown must set it after the size.
  m_orientation = m_height >= m_width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

float DeviceInfo::Density() const {
  if (m_density > 0) return m_density;
  // 1080 x 1920 gives 1080 / 360 = 3, and turning the screen leaves that unchanged.
  return static_cast<float>(std::min(m_width, m_height)) / 360.f;
}

int ConventionalBannerHeight(const DeviceInfo& device) {
  const double dp = 50.0 * device.Density();
  const double cap = 0.1 * device.ScreenHeight();
  // At 1080 x 1920 the density is 3, so 150 pixels stay under the cap of 192; at 1920 x 1080 the
  // cap of 108 wins. The lower bound of 1 matters on tiny screens, where the cap would round to 0.
  return std::max(1, static_cast<int>(std::lround(std::min(dp, cap))));
}

namespace {

// Codes must be lower case, because lookups compare them with a locale that is already lowered.
struct LanguageCode {
  std::string_view code;
  std::string_view name;
};

/// ISO 639 codes to the platform's language names. The game's 34 languages first, then
/// the other languages phones name (the game shows those in English).
constexpr std::array kLanguages{
    LanguageCode{"en", "English"},     LanguageCode{"fr", "French"},      LanguageCode{"es", "Spanish"},
    LanguageCode{"it", "Italian"},     LanguageCode{"de", "German"},      LanguageCode{"ko", "Korean"},
    LanguageCode{"ja", "Japanese"},    LanguageCode{"ru", "Russian"},     LanguageCode{"pt", "Portuguese"},
    LanguageCode{"pl", "Polish"},      LanguageCode{"bn", "Bengali"},     LanguageCode{"bs", "Bosnian"},
    LanguageCode{"ca", "Catalan"},     LanguageCode{"cs", "Czech"},       LanguageCode{"cy", "Welsh"},
    LanguageCode{"da", "Danish"},      LanguageCode{"fi", "Finnish"},     LanguageCode{"hi", "Hindi"},
    LanguageCode{"hr", "Croatian"},    LanguageCode{"hu", "Hungarian"},   LanguageCode{"id", "Indonesian"},
    LanguageCode{"in", "Indonesian"},  LanguageCode{"nl", "Dutch"},       LanguageCode{"sk", "Slovak"},
    LanguageCode{"sq", "Albanian"},    LanguageCode{"sr", "Serbian"},     LanguageCode{"sv", "Swedish"},
    LanguageCode{"sw", "Swahili"},     LanguageCode{"ta", "Tamil"},       LanguageCode{"th", "Thai"},
    LanguageCode{"tr", "Turkish"},     LanguageCode{"vi", "Vietnamese"},  LanguageCode{"ar", "Arabic"},
    LanguageCode{"af", "Afrikaans"},   LanguageCode{"eu", "Basque"},      LanguageCode{"be", "Belarusian"},
    LanguageCode{"bg", "Bulgarian"},   LanguageCode{"et", "Estonian"},    LanguageCode{"fo", "Faroese"},
    LanguageCode{"el", "Greek"},       LanguageCode{"he", "Hebrew"},      LanguageCode{"iw", "Hebrew"},
    LanguageCode{"is", "Icelandic"},   LanguageCode{"lv", "Latvian"},     LanguageCode{"lt", "Lithuanian"},
    LanguageCode{"nb", "Norwegian"},   LanguageCode{"nn", "Norwegian"},   LanguageCode{"no", "Norwegian"},
    LanguageCode{"ro", "Romanian"},    LanguageCode{"sl", "Slovenian"},   LanguageCode{"uk", "Ukrainian"},
};
// Chinese stays out of the table because "zh" alone does not settle the name; the script or region
// after it does.
constexpr std::string_view kSimplified = "ChineseSimplified";
constexpr std::string_view kTraditional = "ChineseTraditional";

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed: std::tolower is undefined for negative values, which
  // bytes above 127 can be in a signed char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool AllAlpha(std::string_view s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

}  // namespace

std::optional<std::string> LanguageNameForLocale(std::string_view locale) {
  // "ll_CC.charset@modifier" (POSIX) or "ll-Scrp-CC" (BCP 47).
  std::string s = Lower(locale);
  if (const auto at = s.find('@'); at != std::string::npos) s.resize(at);
  if (const auto dot = s.find('.'); dot != std::string::npos) s.resize(dot);
  // Tested after the charset is cut off, so "C.UTF-8" is caught as well.
  if (s.empty() || s == "c" || s == "posix") return std::nullopt;
  std::vector<std::string> parts;
  // "zh-Hant-HK" becomes "zh", "hant", "hk". At least one part is pushed even without a separator,
  // so parts[0] exists.
  for (std::size_t start = 0;;) {
    const std::size_t end = s.find_first_of("_-", start);
    parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const std::string& language = parts[0];
  // Three-letter codes pass this check but match nothing in the table, which holds two-letter
  // codes only, so they end as nullopt.
  if (language.size() < 2 || language.size() > 3 || !AllAlpha(language)) return std::nullopt;

  if (language == "zh") {
    // The first telling part decides: "zh-Hans-HK" is simplified because "hans" comes before "hk",
    // while "zh_TW" is traditional. Plain "zh" and "zh_CN" match nothing here and fall through to
    // simplified.
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return std::string(kTraditional);
      if (p == "hans") return std::string(kSimplified);
    }
    return std::string(kSimplified);
  }
  for (const auto& l : kLanguages)
    if (l.code == language) return std::string(l.name);
  return std::nullopt;
}

std::optional<std::string> CanonicalLanguageName(std::string_view nameOrLocale) {
  const std::string lower = Lower(nameOrLocale);
  if (lower.empty()) return std::nullopt;
  // Both sides are lowered for the comparison, but the stored spelling is returned, so "FRENCH"
  // gives "French".
  for (std::string_view name : {kSimplified, kTraditional})
    if (Lower(name) == lower) return std::string(name);
  for (const auto& l : kLanguages)
    if (Lower(l.name) == lower) return std::string(l.name);
  if (lower == "chinese") return std::string("Chinese");  // some devices report no script
  // Names have to be tried before this, since the locale parser rejects a first part longer than
  // three letters.
  return LanguageNameForLocale(nameOrLocale);
}

std::string NewUuidV4() {
  std::random_device device;  // not the shared generator: seeded runs must not share ids
  std::array<std::uint8_t, 16> bytes{};
  // Each draw fills four bytes, lowest first, so the array size must stay a multiple of 4.
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = device();
    for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  // The masks keep the other random bits: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF below, so
  // the variant digit is 8, 9, a or b.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes land at text positions 8, 13, 18 and 23, where IsUuid expects
    // them; 32 digits and 4 dashes fill the reserved 36.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
  }
  return out;
}

// Checks the shape only: upper-case digits and any version or variant pass.
bool IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return true;
}

}  // namespace qe
