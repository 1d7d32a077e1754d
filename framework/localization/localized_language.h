#pragma once
// One language's table: its strings, audio clips and sprites, each keyed by a string.
// Entries keep insertion order; a key may occur more than once and every lookup takes
// the first occurrence. Keys compare exactly (case-sensitive).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/asset_types.h"
#include "framework/localization/key_value.h"
#include "framework/localization/language.h"

namespace LumoraEngine::Localization {

class LocalizedLanguage {
 public:
  LocalizedLanguage();
  explicit LocalizedLanguage(std::vector<StringKV> strings);

  Language GetLanguage() const { return m_language; }
  /// Loads the flag picture first, from the lower-cased "Flags/{0}_FLAG" with the
  /// enumerator name for {0} (flags/chinesetw_flag); null when there is none.
  void SetLanguage(Language language);

  /// The authored display name, else the enumerator name (then cached).
  const std::string& LanguageName();
  /// The cached code when one is set (even empty), else the language's code (then cached).
  const std::string& LanguageCode();
  /// Authoring side: the caches, as a template stores them (nothing / empty = not set).
  void SetLanguageName(std::string name) { m_languageName = std::move(name); }
  void SetLanguageCode(std::optional<std::string> code) { m_languageCode = std::move(code); }

  const Texture2D& Flag() const { return m_flag; }

  std::vector<StringKV>& LocalizedStrings() { return m_localizedStrings; }
  const std::vector<StringKV>& LocalizedStrings() const { return m_localizedStrings; }
  void SetLocalizedStrings(std::vector<StringKV> strings) { m_localizedStrings = std::move(strings); }
  std::vector<AudioClipKV>& LocalizedAudio() { return m_localizedAudio; }
  const std::vector<AudioClipKV>& LocalizedAudio() const { return m_localizedAudio; }
  void SetLocalizedAudio(std::vector<AudioClipKV> audio) { m_localizedAudio = std::move(audio); }
  std::vector<SpriteKV>& LocalizedSprites() { return m_localizedSprites; }
  const std::vector<SpriteKV>& LocalizedSprites() const { return m_localizedSprites; }
  void SetLocalizedSprites(std::vector<SpriteKV> sprites) { m_localizedSprites = std::move(sprites); }

  /// Replaces the value of the first entry with `key`, or appends (key, value).
  void SetString(std::string_view key, std::string value);
  void SetAudio(std::string_view key, AudioClip value);
  void SetSprite(std::string_view key, Sprite value);

  /// The value of the first entry with `key`; nothing / null when there is none.
  std::optional<std::string> GetString(std::string_view key) const;
  /// The same text without a copy (valid while the table is unchanged), or null.
  const std::string* FindString(std::string_view key) const;
  AudioClip GetAudio(std::string_view key) const;
  Sprite GetSprite(std::string_view key) const;

  /// The enumerator name.
  std::string ToString() const { return Localization::ToString(m_language); }

  /// One step of an automatic translation run of `totalSteps` steps.
  void UpdateTranslationProgress(int totalSteps);
  int TranslationStep() const { return translationStep; }

  bool isExpanded = false;
  bool isBeingAutoTranslated = false;
  float translationProgress = 0;  ///< 0 to 1

 private:
  std::int32_t translationStep = 0;
  Texture2D m_flag;
  Language m_language = Language::English;
  std::vector<StringKV> m_localizedStrings;
  std::vector<AudioClipKV> m_localizedAudio;
  std::vector<SpriteKV> m_localizedSprites;
  std::string m_languageName;
  std::optional<std::string> m_languageCode;
};

}  // namespace LumoraEngine::Localization
