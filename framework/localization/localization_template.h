#pragma once
// The stored template of the localization manager, as designers edit it:
//
//   content/<TemplateName>.json   the manager's settings:
//     { "nextScene": "Game", "loadSceneDelay": 3,
//       "stringKeys": [...], "audioKeys": [...], "spriteKeys": [...],
//       "languages": ["English", "French", ...] }           (authored order)
//   <same folder>/tables/<Language>.json   one table per language:
//     { "language": "French",
//       "strings": { "BtnClose": "Fermer", ... },
//       "audio":   { "Hello": "localization/audio/hello_french.wav" },
//       "sprites": { "LocalizedSprite": "localization/sprites/localized_sprite_french.png" } }
//
// Clip and sprite paths are under the content folder. A broken file or entry is logged
// and left out; the rest loads.
#include <memory>
#include <string_view>

#include "framework/localization/localized_language.h"

namespace qe {
class Engine;
class GameObject;
}  // namespace qe

namespace LumoraEngine::Localization {

class LocalizationTemplate {
 public:
  /// The template object (kept out of the scene, carrying a KovaLocalization) stored
  /// under the resource name `name`; read once per engine. Null when there is no such
  /// file or it cannot be read (logged).
  static const qe::GameObject* Load(qe::Engine& engine, std::string_view name);

  /// Reads one table file (a path under the content folder); null when it is missing
  /// or is no table (logged).
  static std::shared_ptr<LocalizedLanguage> ReadTable(std::string_view path);
};

}  // namespace LumoraEngine::Localization
