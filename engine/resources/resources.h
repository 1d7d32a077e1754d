#pragma once
// Content by path: texts, textures, audio clips, fonts and object templates, found under
// the content folder. Paths are relative ("levels/levels.tsv"); a path that is absolute
// or climbs out of the content folder is refused. A missing resource gives null and one
// log line, never a crash. Textures are cached; templates are registered by the scene code.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/render/image.h"

namespace qe {

class GameObject;
class FontLibrary;

class Resources {
 public:
  /// The content folder (see engine/core/content_root.h).
  static const std::filesystem::path& ContentRoot();
  static void SetContentRoot(std::filesystem::path root);
  /// The file of a content path, or nullopt (logged) when it is unsafe.
  static std::optional<std::filesystem::path> Resolve(const std::string& path);

  static std::optional<std::string> LoadText(const std::string& path);
  static std::shared_ptr<const Image> LoadTexture(const std::string& path);
  /// As LoadTexture, but a texture found missing earlier is looked for again (quietly
  /// while its file is still absent), for slots that retry until the file appears.
  static std::shared_ptr<const Image> LoadTextureRetrying(const std::string& path);
  /// Through the current engine's audio system; null without one.
  static std::shared_ptr<AudioClip> LoadAudio(const std::string& path);
  static FontLibrary& Fonts();

  static void RegisterTemplate(const std::string& path, GameObject* object);
  static GameObject* LoadTemplate(const std::string& path);
  static void ClearCache();
};

}  // namespace qe
