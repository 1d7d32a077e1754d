#include "engine/text/line_breaks.h"

#include "engine/core/log.h"
#include "engine/text/script_runs.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <string>

namespace qe {

namespace {

/// One line break iterator per language: building one loads rules and dictionaries.
icu::BreakIterator* LineIterator(std::string_view language) {
  thread_local std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> cache;
  if (auto it = cache.find(language); it != cache.end()) return it->second.get();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(language.data(), int32_t(language.size())), status);
  if (U_FAILURE(status) || locale.isBogus()) locale = icu::Locale::getRoot();
  // Strict rules: small kana, the prolonged sound mark and closing marks never start a line.
  status = U_ZERO_ERROR;
  locale.setUnicodeKeywordValue("lb", "strict", status);
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createLineInstance(locale, status));
  if (U_FAILURE(status)) {
    LogWarning("text: no line break rules for '{}' ({}); lines wrap at spaces only", std::string(language),
               u_errorName(status));
    iterator.reset();
  }
  return cache.emplace(std::string(language), std::move(iterator)).first->second.get();
}

bool IsSpace(char32_t cp) { return cp == U' ' || cp == 0x3000 || cp == 0x200B; }

/// Korean is wrapped between words (CSS word-break: keep-all), not between syllables.
bool KeepsWordsWhole(std::string_view language) {
  return language.size() >= 2 && (language[0] == 'k' || language[0] == 'K') && (language[1] == 'o' || language[1] == 'O') &&
         (language.size() == 2 || language[2] == '-' || language[2] == '_');
}

}  // namespace

std::vector<bool> LineBreakOpportunities(std::u32string_view text, std::string_view language) {
  std::vector<bool> breaks(text.size() + 1, false);
  if (text.size() < 2) return breaks;
  icu::BreakIterator* iterator = LineIterator(language);
  if (!iterator) {
    for (std::size_t i = 1; i < text.size(); ++i) breaks[i] = IsSpace(text[i - 1]) && !IsSpace(text[i]);
    return breaks;
  }
  // ICU counts in UTF-16 units; remember which code point each unit offset starts.
  icu::UnicodeString utf16;
  std::vector<std::size_t> codePointAt;
  codePointAt.reserve(text.size() * 2 + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    const int32_t before = utf16.length();
    utf16.append(static_cast<UChar32>(cp));
    for (int32_t u = before; u < utf16.length(); ++u) codePointAt.push_back(u == before ? i : std::size_t(-1));
  }
  codePointAt.push_back(text.size());
  iterator->setText(utf16);
  for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
    const std::size_t cp = codePointAt[static_cast<std::size_t>(at)];
    if (cp != std::size_t(-1) && cp > 0 && cp < text.size()) breaks[cp] = true;
  }
  iterator->setText(icu::UnicodeString());  // the iterator holds a reference to the text
  if (KeepsWordsWhole(language)) {
    for (std::size_t i = 1; i < text.size(); ++i)
      if (ScriptOf(text[i - 1]) == Script::Hangul && ScriptOf(text[i]) == Script::Hangul) breaks[i] = false;
  }
  return breaks;
}

}  // namespace qe
