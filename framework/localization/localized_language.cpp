/*
 * Stores and searches one language's strings, clips and sprites. The three kinds share two
 * templates, one that replaces or appends an entry and one that finds the first match by a linear
 * scan, so list order decides which duplicate counts. The display name and code are filled in on
 * first request and then kept, so set the language before asking for them.
 */
#include "framework/localization/localized_language.h"

#include "framework/localization/language_extensions.h"
#include "framework/localization/localization_resources.h"

namespace LumoraEngine::Localization {

namespace {

template <typename Entry, typename T>
void SetEntry(std::vector<Entry>& entries, std::string_view key, T value) {
  for (Entry& e : entries) {
    if (e.Key() == key) {
      e.SetValue(std::move(value));
      return;
    }
  }
  entries.emplace_back(std::string(key), std::move(value));
}

// The result points into the vector, so adding or removing entries can invalidate it. FindString
// passes such a pointer on to its caller, while GetString copies the text.
template <typename Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, std::string_view key) {
  for (const Entry& e : entries)
    if (e.Key() == key) return &e;
  return nullptr;
}

std::string Lower(std::string s) {
  // Converts ASCII letters only, independent of the locale, so the resource path comes out the
  // same on every machine; other bytes pass through unchanged.
  for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

}  // namespace

LocalizedLanguage::LocalizedLanguage() : LocalizedLanguage(std::vector<StringKV>{}) {}

LocalizedLanguage::LocalizedLanguage(std::vector<StringKV> strings) : m_localizedStrings(std::move(strings)) {}

void LocalizedLanguage::SetLanguage(Language language) {
  // The namespace qualifier is required: inside the class, plain ToString finds the member without
  // parameters and hides the free function.
  m_flag = LocalizationResources::LoadTexture(Lower("Flags/" + Localization::ToString(language) + "_FLAG"));
  m_language = language;
}

const std::string& LocalizedLanguage::LanguageName() {
  if (m_languageName.empty()) m_languageName = Localization::ToString(m_language);
  return m_languageName;
}

const std::string& LocalizedLanguage::LanguageCode() {
  // An optional is used because an empty code counts as set, whereas LanguageName takes an empty
  // name as not set.
  if (!m_languageCode) m_languageCode = LanguageExtensions::Code(m_language);
  return *m_languageCode;
}

void LocalizedLanguage::SetString(std::string_view key, std::string value) {
  SetEntry(m_localizedStrings, key, std::move(value));
}
void LocalizedLanguage::SetAudio(std::string_view key, AudioClip value) {
  SetEntry(m_localizedAudio, key, std::move(value));
}
void LocalizedLanguage::SetSprite(std::string_view key, Sprite value) {
  SetEntry(m_localizedSprites, key, std::move(value));
}

std::optional<std::string> LocalizedLanguage::GetString(std::string_view key) const {
  const StringKV* e = FindEntry(m_localizedStrings, key);
  return e ? std::optional<std::string>(e->Value()) : std::nullopt;
}
const std::string* LocalizedLanguage::FindString(std::string_view key) const {
  const StringKV* e = FindEntry(m_localizedStrings, key);
  return e ? &e->Value() : nullptr;
}
AudioClip LocalizedLanguage::GetAudio(std::string_view key) const {
  const AudioClipKV* e = FindEntry(m_localizedAudio, key);
  return e ? e->Value() : nullptr;
}
Sprite LocalizedLanguage::GetSprite(std::string_view key) const {
  const SpriteKV* e = FindEntry(m_localizedSprites, key);
  return e ? e->Value() : nullptr;
}

void LocalizedLanguage::UpdateTranslationProgress(int totalSteps) {
  ++translationStep;
  // Both operands are cast because integer division would give 0 until the last step. With
  // totalSteps 4 the first three calls give 0.25, 0.5 and 0.75; the fourth reaches the total, so
  // progress returns to 0 and the translating flag is cleared.
  translationProgress = static_cast<float>(translationStep) / static_cast<float>(totalSteps);
  if (translationStep >= totalSteps) {
    translationProgress = 0;
    isBeingAutoTranslated = false;
  }
}

}  // namespace LumoraEngine::Localization
