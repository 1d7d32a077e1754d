/*
 * Finds or instantiates the manager on first use, selects one language table as current and
 * answers lookups from it. A lookup goes through LoadIfNotInScene(), which takes the manager from
 * the scene or the stored template and, when no table is current, tries the default language.
 * ChangeLanguage() replaces the current table, stores the choice, then refreshes the localized
 * components and raises the event. InstanceReference, shared by the static functions, holds the
 * manager already located. The functions at the end edit key lists and tables without refreshing
 * what is on screen.
 */
#include "framework/localization/kova_localization.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "framework/core/debugger.h"
#include "framework/core/framework_store.h"
#include "framework/core/lumora.h"
#include "framework/localization/localization_template.h"
#include "framework/localization/localized_sprite.h"
#include "framework/localization/localized_string.h"

namespace LumoraEngine::Localization {

namespace {

// Keeps the entries whose key is in `keys`, in their old order: with keys A and B, the entries A,
// C, B become A, B. An empty `keys` removes every entry.
template <typename Entry>
void KeepRegistered(std::vector<Entry>& entries, const std::vector<std::string>& keys) {
  std::erase_if(entries, [&](const Entry& e) { return std::find(keys.begin(), keys.end(), e.Key()) == keys.end(); });
}

}  // namespace

KovaLocalization::KovaLocalization() = default;

// m_currentLanguage is left out of the initializers because it must point to one of the copy's own
// tables, not the source's; the loop sets it.
KovaLocalization::KovaLocalization(const KovaLocalization& other)
    : Singleton(other),
      m_stringKeysRange(other.m_stringKeysRange),
      m_spriteKeysRange(other.m_spriteKeysRange),
      m_audioKeysRange(other.m_audioKeysRange),
      m_defaultLanguage(other.m_defaultLanguage),
      m_isInitialized(other.m_isInitialized),
      m_nextScene(other.m_nextScene),
      m_loadSceneDelay(other.m_loadSceneDelay),
      m_stringKeys(other.m_stringKeys),
      m_audiosKeys(other.m_audiosKeys),
      m_spriteKeys(other.m_spriteKeys) {
  for (const auto& table : other.m_languages) {
    auto copy = table ? std::make_shared<LocalizedLanguage>(*table) : nullptr;
    // Matched by address, so the copy of the current table becomes current here; it stays null
    // when the source has no current table in its list.
    if (table && table == other.m_currentLanguage) m_currentLanguage = copy;
    m_languages.push_back(std::move(copy));
  }
}

// The test keeps the reference when some other manager, such as the stored template's own, is
// destroyed.
KovaLocalization::~KovaLocalization() {
  // The reference must not outlive the manager (the engine may be torn down and rebuilt).
  if (InstanceReference == this) InstanceReference = nullptr;
}

void KovaLocalization::LogAboutInstance(std::string_view message) {
  if (qe::Engine::CurrentOrNull()) {
    Debugger::LogError("{0}", Instance().gameObject(), message);
  } else {
    Debugger::LogError("{0}", message);
  }
}

// ---------------------------------------------------------------- locating

KovaLocalization* KovaLocalization::InstantiateTemplate(qe::Engine& engine) {
  const qe::GameObject* stored = LocalizationTemplate::Load(engine, TemplateName);
  if (!stored) return nullptr;
  engine.Instantiate(*stored);
  InstanceReference = &Instance();
  return InstanceReference;
}

KovaLocalization& KovaLocalization::Located(qe::Engine& engine) {
  // Calls that come before any lookup (the language menu at launch, a flag) bring the
  // manager in from its template too, rather than an empty one.
  if (!InstanceReference) InstanceReference = engine.FindObjectOfType<KovaLocalization>();
  // The result is not needed: with no stored template, Instance() below still gives a manager,
  // though one without tables.
  if (!InstanceReference) InstantiateTemplate(engine);
  return Instance();
}

bool KovaLocalization::LoadIfNotInScene() {
  qe::Engine* engine = qe::Engine::CurrentOrNull();
  if (!engine) return false;  // no scene to hold a manager
  if (!InstanceReference) InstanceReference = engine->FindObjectOfType<KovaLocalization>();
  if (InstanceReference) {
    KovaLocalization& instance = Instance();
    // True here promises a manager, not a table: the result of ChangeLanguage() is dropped, so the
    // lookups test m_currentLanguage themselves. While the default language has no table, the
    // change is tried again on each call.
    if (!instance.m_currentLanguage) ChangeLanguage(instance.DefaultLanguage());
    return true;
  }

  KovaLocalization* created = InstantiateTemplate(*engine);
  if (!created) {
    LogAboutInstance("There is no stored template of KovaLocalization among the resources (" +
                     std::string(TemplateName) + ")");
    return false;
  }
  if (created->LocalizedLanguages().empty()) {
    LogAboutInstance("KovaLocalization is not Setup ! ");
    return false;
  }
  if (ChangeLanguage(created->DefaultLanguage())) return true;
  LogAboutInstance(ToString(created->m_defaultLanguage) + " language is not register in KovaLocalization !");
  return false;
}

bool KovaLocalization::IsInitialized() {
  // Asked every frame by waiting components: it must not create an empty manager.
  const KovaLocalization* instance = qe::Engine::CurrentOrNull() ? ExistingInstance() : nullptr;
  // The flag is set by the first successful change and is not cleared by a later failed one, so
  // true does not prove that a table is current.
  return instance && instance->m_isInitialized;
}

Language KovaLocalization::CurrentLanguage() {
  if (!LoadIfNotInScene()) return Language::English;
  const auto& table = Instance().m_currentLanguage;
  // No table could be selected (the default language has none): the fallback answer.
  return table ? table->GetLanguage() : Language::English;
}

Language KovaLocalization::DefaultLanguage() {
  // An absent key yields "English", which parses without a warning. The match is case-sensitive: a
  // stored "French" gives Language::French, while "french" is refused with a warning and gives
  // English.
  const std::string name = FrameworkStore::Get().GetString(DefaultLanguagePreferenceKey, ToString(Language::English));
  if (const std::optional<Language> parsed = ParseLanguage(name)) {
    m_defaultLanguage = *parsed;
  } else {
    qe::LogWarning("Localization: the stored default language \"{}\" is no language; English is used", name);
    m_defaultLanguage = Language::English;
  }
  return m_defaultLanguage;
}

// ---------------------------------------------------------------- changing language

bool KovaLocalization::ChangeLanguage(Language language) {
  qe::Engine* engine = qe::Engine::CurrentOrNull();
  if (!engine) return false;
  KovaLocalization& instance = Located(*engine);
  const auto& tables = instance.LocalizedLanguages();
  const auto found =
      std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t && t->GetLanguage() == language; });
  // With two tables of one language, the first in the list wins. On failure the stored language,
  // the initialized flag and the components are left as they were.
  instance.m_currentLanguage = found == tables.end() ? nullptr : *found;
  if (!instance.m_currentLanguage) return false;
  instance.m_isInitialized = true;
  FrameworkStore::Get().SetString(ApplicationLanguagePreferenceKey, ToString(language));
  // The new table is already current, so a component or listener that looks up a text during the
  // refresh gets the new language and does not start another change.
  LocalizedString::OnLanguageChanged();
  LocalizedSprite::OnLanguageChanged();
  if (!onLanguageChanged.Empty()) onLanguageChanged.Invoke();
  return true;
}

// ---------------------------------------------------------------- lookups

std::optional<std::string> KovaLocalization::GetValueOf(std::string_view name) {
  if (!LoadIfNotInScene()) {
    LogAboutInstance("Kova Localization is not initialized !");
    return std::nullopt;
  }
  const auto& table = Instance().m_currentLanguage;
  return table ? table->GetString(name) : std::nullopt;
}

const std::string* KovaLocalization::FindValueOf(std::string_view name) {
  if (!LoadIfNotInScene()) {
    LogAboutInstance("Kova Localization is not initialized !");
    return nullptr;
  }
  const auto& table = Instance().m_currentLanguage;
  return table ? table->FindString(name) : nullptr;
}

std::optional<std::string> KovaLocalization::GetFormatedValueOf(std::string_view key,
                                                                const std::vector<Utils::FormatArg>& data) {
  LoadIfNotInScene();
  const std::optional<std::string> text = GetValueOf(key);
  if (!text || text->empty()) return std::nullopt;
  // With the text "Niveau {0}" and the argument 12 this returns "Niveau 12"; no result here means
  // a malformed text, since a missing one has already returned.
  if (std::optional<std::string> formatted = Utils::TryFormatComposite(*text, data)) return formatted;
  // A translator's mistake must not stop the game: show the text as written.
  qe::LogWarning("Localization: the {} text of \"{}\" is not a valid format (\"{}\" with {} argument(s)); it is shown as written",
                 ToString(CurrentLanguage()), key, *text, data.size());
  return text;
}

AudioClip KovaLocalization::GetAudio(std::string_view name) {
  if (!LoadIfNotInScene()) {
    LogAboutInstance("KovaLocalization is not initialized !");
    return nullptr;
  }
  const auto& table = Instance().m_currentLanguage;
  return table ? table->GetAudio(name) : nullptr;
}

Sprite KovaLocalization::GetSprite(std::string_view name) {
  if (!LoadIfNotInScene()) {
    LogAboutInstance("KovaLocalization is not initialized !");
    return nullptr;
  }
  const auto& table = Instance().m_currentLanguage;
  return table ? table->GetSprite(name) : nullptr;
}

void KovaLocalization::LoadNextLevel() {
  qe::Engine* engine = qe::Engine::CurrentOrNull();
  if (!engine) return;
  KovaLocalization& instance = Located(*engine);
  if (instance.m_nextScene.SceneName().empty()) {
    Debugger::LogError("There is no specifed scene to load", instance.gameObject());
    return;
  }
  Lumora::LoadLevelAfterDelay(instance.m_nextScene.SceneName(), static_cast<float>(instance.m_loadSceneDelay));
}

// ---------------------------------------------------------------- authoring side

KovaLocalization::KeyMap KovaLocalization::Keys() {
  // References to the members, not copies: an edit through the map changes this manager, and the
  // map must not outlive it.
  return {{"strings", std::ref(m_stringKeys)}, {"audios", std::ref(m_audiosKeys)}, {"sprites", std::ref(m_spriteKeys)}};
}

// A count, not a last index: three keys give 3, and no keys give 0.
int KovaLocalization::GetStringMaxRange() const { return std::max(0, static_cast<int>(m_stringKeys.size())); }
int KovaLocalization::GetAudioMaxRange() const { return std::max(0, static_cast<int>(m_audiosKeys.size())); }
int KovaLocalization::GetSpriteMaxRange() const { return std::max(0, static_cast<int>(m_spriteKeys.size())); }

void KovaLocalization::AddLanguage(std::shared_ptr<LocalizedLanguage> language) {
  m_languages.push_back(std::move(language));
}

void KovaLocalization::ReplaceLocalizedLanguage(const std::shared_ptr<LocalizedLanguage>& language) {
  if (!language) return;
  bool matched = false;
  for (const auto& table : m_languages) {
    if (!table || table->GetLanguage() != language->GetLanguage()) continue;
    // Only the strings are replaced; the table keeps its own audio and sprites. The loop goes on
    // after a match, so duplicate tables of the language get the same strings.
    table->SetLocalizedStrings(language->LocalizedStrings());
    matched = true;
  }
  if (!matched) m_languages.push_back(language);
}

bool KovaLocalization::HasLanguage(Language language) const {
  return std::any_of(m_languages.begin(), m_languages.end(),
                     [&](const auto& t) { return t && t->GetLanguage() == language; });
}

// Fill the key lists first: a kind with no registered keys loses its entries in every table. The
// tables are edited in place.
void KovaLocalization::Validate() {
  for (const auto& table : m_languages) {
    if (!table) continue;
    KeepRegistered(table->LocalizedAudio(), m_audiosKeys);
    KeepRegistered(table->LocalizedStrings(), m_stringKeys);
    KeepRegistered(table->LocalizedSprites(), m_spriteKeys);
  }
}

}  // namespace LumoraEngine::Localization
