#pragma once
// The localization manager: one table per language, the current table, lookups by key
// in it, language changes (persisted by name) and the refresh of the localized
// components. It is a framework singleton that is normally not placed by hand: the
// first lookup finds it in the scene or instantiates it from the stored template
// TemplateName (content/localization/KovaLocalization.json with its tables). Every
// lookup is static:
//
//   KovaLocalization::ChangeLanguage(Language::French);
//   std::string title = KovaLocalization::GetValueOf("TitleMission").value_or("");
//   auto label = KovaLocalization::GetFormatedValueOf("TxtLevelNum", 12);  // "Niveau 12"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/composite_format.h"
#include "framework/core/singleton.h"
#include "framework/localization/asset_types.h"
#include "framework/localization/language.h"
#include "framework/localization/localized_language.h"
#include "framework/localization/min_max.h"
#include "framework/services/scene.h"

namespace LumoraEngine::Localization {

class KovaLocalization : public DesignPatterns::Singleton<KovaLocalization> {
 public:
  /// Store key read for the default language (no run-time code writes it).
  static constexpr std::string_view DefaultLanguagePreferenceKey = "___DEFAULT_LANGUAGE_PREF___";
  /// Resource name of the stored template carrying the manager and its tables.
  static constexpr std::string_view TemplateName = "localization/KovaLocalization";
  /// Raised after every successful language change, after the components refreshed.
  static inline qe::Event<> onLanguageChanged;

  /// The three key lists by kind, in the order strings, audios, sprites.
  using KeyMap = std::vector<std::pair<std::string, std::reference_wrapper<std::vector<std::string>>>>;

  KovaLocalization();
  /// A copy (the template instantiated) owns copies of the tables.
  KovaLocalization(const KovaLocalization& other);
  ~KovaLocalization() override;

  // ---- Static operations (main thread)
  /// Finds or creates the manager and makes sure a language is current; true when usable.
  static bool LoadIfNotInScene();
  static bool IsInitialized();
  /// The current table's language; English when the manager cannot be used.
  static Language CurrentLanguage();
  /// Makes `language` current and refreshes the localized components; false when no
  /// table holds it (the current table is then cleared until the next lookup).
  static bool ChangeLanguage(Language language);
  /// The text under `name` in the current language; nothing when missing.
  static std::optional<std::string> GetValueOf(std::string_view name);
  /// The same text without a copy, valid until the language or its table changes; null
  /// when missing. For texts refreshed in play.
  static const std::string* FindValueOf(std::string_view name);
  /// GetValueOf(key) as a composite format ("{0}") filled from `data`; nothing when the
  /// text is missing or empty. A malformed text is logged and returned as written.
  static std::optional<std::string> GetFormatedValueOf(std::string_view key, const std::vector<Utils::FormatArg>& data);
  template <typename... Args>
  static std::optional<std::string> GetFormatedValueOf(std::string_view key, const Args&... args) {
    return GetFormatedValueOf(key, std::vector<Utils::FormatArg>{Utils::MakeFormatArg(args)...});
  }
  static AudioClip GetAudio(std::string_view name);
  static Sprite GetSprite(std::string_view name);
  /// Loads the next scene after the configured delay (the flags call it after a choice).
  static void LoadNextLevel();

  // ---- Instance operations (authoring side)
  /// Reads the persisted default language (English when absent or not a language).
  Language DefaultLanguage();
  std::vector<std::shared_ptr<LocalizedLanguage>>& LocalizedLanguages() { return m_languages; }
  void SetLocalizedLanguages(std::vector<std::shared_ptr<LocalizedLanguage>> languages) {
    m_languages = std::move(languages);
  }
  std::vector<std::string>& StringKeys() { return m_stringKeys; }
  void SetStringKeys(std::vector<std::string> keys) { m_stringKeys = std::move(keys); }
  std::vector<std::string>& AudioKeys() { return m_audiosKeys; }
  void SetAudioKeys(std::vector<std::string> keys) { m_audiosKeys = std::move(keys); }
  std::vector<std::string>& SpriteKeys() { return m_spriteKeys; }
  void SetSpriteKeys(std::vector<std::string> keys) { m_spriteKeys = std::move(keys); }
  int LanguageCount() const { return static_cast<int>(m_languages.size()); }
  /// A new map of the live key lists: "strings", "audios", "sprites".
  KeyMap Keys();
  int GetStringMaxRange() const;
  int GetAudioMaxRange() const;
  int GetSpriteMaxRange() const;
  /// Appends a table (no duplicate check).
  void AddLanguage(std::shared_ptr<LocalizedLanguage> language);
  /// Gives every table of the same language the strings of `language`; appends it when
  /// there is none.
  void ReplaceLocalizedLanguage(const std::shared_ptr<LocalizedLanguage>& language);
  bool HasLanguage(Language language) const;
  /// Drops every table entry whose key is not registered for its kind.
  void Validate();

  // ---- Settings of the template
  const Scene& NextScene() const { return m_nextScene; }
  void SetNextScene(Scene scene) { m_nextScene = std::move(scene); }
  int LoadSceneDelay() const { return m_loadSceneDelay; }
  void SetLoadSceneDelay(int seconds) { m_loadSceneDelay = seconds; }
  MinMax m_stringKeysRange;
  MinMax m_spriteKeysRange;
  MinMax m_audioKeysRange;

  // ---- Inspection
  /// The current table; null until a change succeeds, and after a failed one.
  const std::shared_ptr<LocalizedLanguage>& CurrentLocalizedLanguage() const { return m_currentLanguage; }

 private:
  static constexpr std::string_view ApplicationLanguagePreferenceKey = "___APPLICATION_LANGUAGE___";

  /// Writes a framework error about the manager's object (which reading the instance
  /// creates when there is none, as every framework singleton does).
  static void LogAboutInstance(std::string_view message);
  /// Instantiates the stored template into the scene; null when there is none.
  static KovaLocalization* InstantiateTemplate(qe::Engine& engine);
  /// The manager of the scene, instantiated from the template when there is none yet.
  static KovaLocalization& Located(qe::Engine& engine);

  static inline KovaLocalization* InstanceReference = nullptr;

  std::shared_ptr<LocalizedLanguage> m_currentLanguage;
  Language m_defaultLanguage = Language::English;
  bool m_isInitialized = false;
  Scene m_nextScene;
  int m_loadSceneDelay = 3;
  std::vector<std::shared_ptr<LocalizedLanguage>> m_languages;
  std::vector<std::string> m_stringKeys;
  std::vector<std::string> m_audiosKeys;
  std::vector<std::string> m_spriteKeys;
};

}  // namespace LumoraEngine::Localization
