/*
 * Builds the localization manager's template object from JSON files. Load answers from a cache
 * kept on the engine; otherwise it reads the settings file, fills a KovaLocalization on a new
 * template object and hands each listed language to ReadTable, adding the resulting tables in
 * listed order. ReadTable drops repeated keys while parsing, then turns clip and sprite paths into
 * loaded assets. A bad table or entry costs just that part, while unusable settings give null and
 * are tried again on the next call, because only finished templates enter the cache.
 */
#include "framework/localization/localization_template.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "framework/localization/kova_localization.h"
#include "framework/localization/localization_resources.h"

namespace LumoraEngine::Localization {

namespace {

using Json = nlohmann::ordered_json;

/// The templates read by one engine, kept for its life as a resource loader keeps
/// loaded assets.
class TemplateCache : public qe::EngineSystem {
 public:
  // The transparent comparator lets Load search with a string_view without building a std::string
  // first. The pointers do not own their objects, which come from the engine's CreateTemplate.
  std::map<std::string, qe::GameObject*, std::less<>> templates;
};

/// Parses `text`, dropping (and logging) a repeated key inside the "strings", "audio"
/// and "sprites" objects, so the first occurrence wins as in every table lookup.
std::optional<Json> ParseTableJson(const std::string& text, const std::string& path) {
  std::string section;
  std::map<std::string, std::set<std::string>> seen;
  // Depth 1 keys belong to the outer object and name the current section; depth 2 keys are that
  // section's own. If "strings" holds "A": "x" and then "A": "y", the second "A" fails to insert
  // into the seen set, and returning false discards it together with its value. Without this the
  // parser would let "y" overwrite "x".
  const Json::parser_callback_t dedupe = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (event != Json::parse_event_t::key || !parsed.is_string()) return true;
    const std::string key = parsed.get<std::string>();
    if (depth == 1) {
      section = key;
    } else if (depth == 2 && (section == "strings" || section == "audio" || section == "sprites")) {
      if (!seen[section].insert(key).second) {
        qe::LogWarning("Localization: {} repeats the {} key \"{}\"; the first one is used", path, section, key);
        return false;
      }
    }
    return true;
  };
  try {
    return Json::parse(text, dedupe);
  } catch (const Json::exception& e) {
    qe::LogError("Localization: {} is not valid JSON ({})", path, e.what());
    return std::nullopt;
  }
}

// A missing field is allowed and gives an empty list without a log entry, whereas a field of
// another type is logged and also gives an empty list. Elements that are not text are skipped one
// by one, so ["A", 5, "B"] yields A and B in that order.
std::vector<std::string> StringList(const Json& doc, const char* field, const std::string& path) {
  std::vector<std::string> out;
  const auto it = doc.find(field);
  if (it == doc.end()) return out;
  if (!it->is_array()) {
    qe::LogError("Localization: \"{}\" of {} is not a list", field, path);
    return out;
  }
  for (const Json& v : *it) {
    if (v.is_string()) {
      out.push_back(v.get<std::string>());
    } else {
      qe::LogError("Localization: \"{}\" of {} holds {}, which is no text; left out", field, path, v.dump());
    }
  }
  return out;
}

/// The entries of one section object, key and text value, in file order.
std::vector<std::pair<std::string, std::string>> Section(const Json& doc, const char* field, const std::string& path) {
  std::vector<std::pair<std::string, std::string>> out;
  const auto it = doc.find(field);
  if (it == doc.end()) return out;
  if (!it->is_object()) {
    qe::LogError("Localization: \"{}\" of {} is not an object of keys", field, path);
    return out;
  }
  for (const auto& [key, value] : it->items()) {
    if (value.is_string()) {
      out.emplace_back(key, value.get<std::string>());
    } else {
      qe::LogError("Localization: the {} entry \"{}\" of {} is no text ({}); left out", field, key, path, value.dump());
    }
  }
  return out;
}

/// A table name of the template's list names a file in the tables folder: a plain file
/// name, never a path that could reach another folder.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 4 makes the NUL character part of the searched set; built from the literal
  // alone, the view would end before it. The colon keeps out drive prefixes such as "C:".
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::string FolderOf(std::string_view resourcePath) {
  // "ui/Menu" gives "ui", and a bare "Menu" gives an empty string, which Load treats as the
  // content folder itself.
  const std::filesystem::path p(resourcePath);
  return p.has_parent_path() ? p.parent_path().string() : std::string();
}

}  // namespace

std::shared_ptr<LocalizedLanguage> LocalizationTemplate::ReadTable(std::string_view path) {
  const std::string name(path);
  const std::optional<std::string> text = LocalizationResources::LoadText(path);
  if (!text) {
    qe::LogError("Localization: the table {} cannot be read", name);
    return nullptr;
  }
  const std::optional<Json> doc = ParseTableJson(*text, name);
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    qe::LogError("Localization: {} is not a table (an object with \"language\" and \"strings\")", name);
    return nullptr;
  }
  const auto language = doc->find("language");
  // The table's language comes from this field and not from the file name. It is checked before
  // any asset is loaded, so a table without a known language costs no clip or sprite loads.
  const std::optional<Language> parsed =
      language != doc->end() && language->is_string() ? ParseLanguage(language->get<std::string>()) : std::nullopt;
  if (!parsed) {
    qe::LogError("Localization: {} names no language in \"language\" (an enumerator name such as \"French\")", name);
    return nullptr;
  }

  auto table = std::make_shared<LocalizedLanguage>();
  table->SetLanguage(*parsed);
  // Appending directly is enough here because the parser has already dropped repeated keys;
  // SetString would search the whole list again for every entry.
  for (auto& [key, value] : Section(*doc, "strings", name))
    table->LocalizedStrings().emplace_back(std::move(key), std::move(value));
  for (auto& [key, clipPath] : Section(*doc, "audio", name)) {
    // The key is moved only when the clip loaded, so the error branch can still print it. When no
    // audio system is running, a clip that does not load is left out without an error.
    if (AudioClip clip = LocalizationResources::LoadAudio(clipPath)) {
      table->LocalizedAudio().emplace_back(std::move(key), std::move(clip));
    } else if (qe::AudioSystem* audio = qe::AudioSystem::Current(); audio) {
      qe::LogError("Localization: the clip {} of \"{}\" in {} cannot be loaded", clipPath, key, name);
    }
  }
  for (auto& [key, spritePath] : Section(*doc, "sprites", name)) {
    if (Sprite sprite = LocalizationResources::LoadTexture(spritePath)) {
      table->LocalizedSprites().emplace_back(std::move(key), std::move(sprite));
    } else {
      qe::LogError("Localization: the sprite {} of \"{}\" in {} cannot be loaded", spritePath, key, name);
    }
  }
  return table;
}

const qe::GameObject* LocalizationTemplate::Load(qe::Engine& engine, std::string_view name) {
  TemplateCache* cache = engine.GetSystem<TemplateCache>();
  if (!cache) cache = &engine.AddSystem<TemplateCache>();
  if (auto it = cache->templates.find(name); it != cache->templates.end()) return it->second;

  const std::string path = std::string(name) + ".json";
  std::error_code ec;
  const std::optional<std::string> file = LocalizationResources::FullPath(path);
  // With the error_code overload a failed check counts as a missing file instead of throwing.
  // Absence returns null without a message here; a file that exists but cannot be read is logged
  // below.
  if (!file || !std::filesystem::exists(*file, ec)) return nullptr;
  const std::optional<std::string> text = LocalizationResources::LoadText(path);
  if (!text) {
    qe::LogError("Localization: the template {} cannot be read", path);
    return nullptr;
  }
  Json doc;
  try {
    doc = Json::parse(*text);
  } catch (const Json::exception& e) {
    qe::LogError("Localization: the template {} is not valid JSON ({})", path, e.what());
    return nullptr;
  }
  if (!doc.is_object()) {
    qe::LogError("Localization: the template {} is not an object of settings", path);
    return nullptr;
  }

  // Named like the file: an object name holds no '/', which scene paths use.
  qe::GameObject& stored = engine.CreateTemplate(std::filesystem::path(name).filename().string());
  // All the null returns lie above the creation of the object, so a failed load leaves no
  // half-filled template in the engine. Keep new checks that can fail up there too.
  KovaLocalization& manager = stored.AddComponent<KovaLocalization>();
  if (const auto scene = doc.find("nextScene"); scene != doc.end() && scene->is_string())
    manager.SetNextScene(Scene{"", scene->get<std::string>()});
  if (const auto delay = doc.find("loadSceneDelay"); delay != doc.end()) {
    // A value such as 2.5 or 3.0 parses as a floating-point number and is refused. The setter is
    // then not called, so the 3 in the message has to match the component's own default.
    if (delay->is_number_integer()) {
      manager.SetLoadSceneDelay(delay->get<int>());
    } else {
      qe::LogError("Localization: \"loadSceneDelay\" of {} is not whole seconds; 3 is used", path);
    }
  }
  manager.SetStringKeys(StringList(doc, "stringKeys", path));
  manager.SetAudioKeys(StringList(doc, "audioKeys", path));
  manager.SetSpriteKeys(StringList(doc, "spriteKeys", path));
  const std::string folder = FolderOf(name);
  for (const std::string& language : StringList(doc, "languages", path)) {
    if (!IsPlainFileName(language)) {
      qe::LogError("Localization: the table name \"{}\" of {} is not a plain file name; left out", language, path);
      continue;
    }
    // Tables sit beside the settings file: for the template "ui/Menu" and the language "French"
    // this gives "ui/tables/French.json", and for plain "Menu" it gives "tables/French.json".
    const std::string tablePath = (folder.empty() ? "" : folder + "/") + "tables/" + language + ".json";
    std::shared_ptr<LocalizedLanguage> table = ReadTable(tablePath);
    if (!table) continue;
    // A mismatch is only reported. The table is still added, under the language its own file
    // declares, not the one it was listed as.
    if (ToString(table->GetLanguage()) != language)
      qe::LogWarning("Localization: {} holds the {} table, listed as {}", tablePath, table->ToString(), language);
    manager.AddLanguage(std::move(table));
  }
  // The key is the full resource name, so "a/Menu" and "b/Menu" stay separate entries even though
  // both objects are named "Menu".
  cache->templates.emplace(std::string(name), &stored);
  return &stored;
}

}  // namespace LumoraEngine::Localization
