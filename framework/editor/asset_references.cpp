/*
 * Serves the inspector's icons and styles from one process-wide set of slots filled on demand.
 * Icons share a texture map keyed by their path without extension, while styles are looked up by
 * name in a skin parsed from JSON. Only a successful load is stored, so a null result means that
 * the next call tries again. Results are shared pointers, so they stay valid for their holder
 * after Clear().
 */
#include "framework/editor/asset_references.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"

namespace LumoraEngine::ResourceManagement {

namespace {
using Skin = std::map<std::string, GUIStyle>;

struct Slots {
  std::map<std::string, AssetReferences::Texture> textures;
  std::shared_ptr<const Skin> skin;
  bool skinReported = false;
};
Slots& S() {
  static Slots s;
  return s;
}

AssetReferences::Texture Icon(const char* path) {
  // A first request inserts a null slot. It stays null after a failed load, and that null is what
  // makes the next call load again.
  auto& slot = S().textures[path];
  if (!slot) slot = qe::Resources::LoadTextureRetrying(std::string(path) + ".png");
  return slot;
}

std::shared_ptr<const GUIStyle> Style(const char* name) {
  auto skin = AssetReferences::LumoraEditorSkin();
  if (!skin) return nullptr;
  auto it = skin->find(name);
  // Copies the style out of the skin, so two calls for the same name return different pointers
  // with equal content.
  return it == skin->end() ? nullptr : std::make_shared<const GUIStyle>(it->second);
}
}  // namespace

AssetReferences::Texture AssetReferences::HelpIconEnable() { return Icon("Textures/help_icon_enable"); }
AssetReferences::Texture AssetReferences::HelpIconDisable() { return Icon("Textures/help_icon_disable"); }
AssetReferences::Texture AssetReferences::SearchIcon() { return Icon("Textures/search_icon"); }
AssetReferences::Texture AssetReferences::MinusIcon() { return Icon("Textures/minus_icon"); }
AssetReferences::Texture AssetReferences::PlusIcon() { return Icon("Textures/plus_icon"); }
AssetReferences::Texture AssetReferences::SaveIcon() { return Icon("Textures/save_icon"); }
AssetReferences::Texture AssetReferences::LoadIcon() { return Icon("Textures/load_icon"); }
AssetReferences::Texture AssetReferences::DocIcon() { return Icon("Textures/doc_icon"); }
AssetReferences::Texture AssetReferences::RateIcon() { return Icon("Textures/rate_icon"); }
AssetReferences::Texture AssetReferences::MoreIcon() { return Icon("Textures/more_games_icon"); }
AssetReferences::Texture AssetReferences::SupportIcon() { return Icon("Textures/support_icon"); }
AssetReferences::Texture AssetReferences::AchievementIconEnable() { return Icon("Textures/achievement_enable"); }
AssetReferences::Texture AssetReferences::LeaderboardIconEnable() { return Icon("Textures/leaderboard_enable"); }
AssetReferences::Texture AssetReferences::AchievementIconDisable() { return Icon("Textures/achievement_disable"); }
AssetReferences::Texture AssetReferences::LeaderboardIconDisable() { return Icon("Textures/leaderboard_disable"); }
AssetReferences::Texture AssetReferences::GoogleTranslateIcon() { return Icon("Textures/google_translate_icon"); }

std::shared_ptr<const Skin> AssetReferences::LumoraEditorSkin() {
  Slots& s = S();
  if (s.skin) return s.skin;
  const char* path = "Skins/lumora-editor-skin.json";
  // With an error code, exists() reports a file system error as false instead of throwing, which
  // then counts as a missing skin.
  std::error_code ec;
  // Looked for quietly while absent, so an inspector asking every frame does not flood the log.
  if (!std::filesystem::exists(qe::Resources::ContentRoot() / path, ec)) return nullptr;
  const auto text = qe::Resources::LoadText(path);
  if (!text) return nullptr;
  // Exceptions are off, so malformed text gives a discarded value that fails is_object() below.
  // Bad JSON therefore ends in null, as a missing file does, and nothing is cached.
  const auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("styles") || !j["styles"].is_object()) return nullptr;
  auto skin = std::make_shared<Skin>();
  for (const auto& [name, style] : j["styles"].items()) {
    // A style without a string "font" is still listed, with an empty font that stands for the
    // default.
    GUIStyle g{name, {}};
    if (style.is_object() && style.contains("font") && style["font"].is_string())
      g.font = style["font"].get<std::string>();
    skin->emplace(name, std::move(g));
  }
  s.skin = std::move(skin);
  return s.skin;
}

std::shared_ptr<const GUIStyle> AssetReferences::AccordionHeader() { return Style("AccordionHeader"); }
std::shared_ptr<const GUIStyle> AssetReferences::FontAwesome() { return Style("FontAwesome"); }

std::string AssetReferences::FontAwesomeFont() {
  const char* path = "Fonts/FontAwesome.ttf";
  std::error_code ec;
  // Returns the path relative to the content root, not the joined path that was tested.
  return std::filesystem::exists(qe::Resources::ContentRoot() / path, ec) ? path : std::string();
}

GUIStyle AssetReferences::GetFontAwesomeStyle(const GUIStyle& copy) {
  // Everything but the font is kept. While the icon font is missing, the copy's own font is still
  // replaced, by the empty default.
  GUIStyle g = copy;
  g.font = FontAwesomeFont();
  return g;
}

void AssetReferences::Clear() {
  S().textures.clear();
  S().skin.reset();
}

}  // namespace LumoraEngine::ResourceManagement
