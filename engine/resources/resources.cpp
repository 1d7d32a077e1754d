/*
 * Turns content paths into files under the content folder and loads what they hold. Resolve is the
 * gate for texts, textures and audio: it refuses and logs a bad path. Textures are cached in the
 * state behind S(), where a null entry records a failed load; templates are looked up there among
 * registered pointers.
 */
#include "engine/resources/resources.h"

#include "engine/audio/audio_system.h"
#include "engine/core/content_root.h"
#include "engine/core/file_contents.h"
#include "engine/core/log.h"
#include "engine/render/image_loader.h"
#include "engine/text/default_text.h"

namespace qe {

namespace {
// Textures are keyed by the path as written, so two spellings of one file make two entries.
// Template objects are not owned: whoever registers one must keep it alive.
struct State {
  std::map<std::string, std::shared_ptr<const Image>> textures;
  std::map<std::string, GameObject*> templates;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::filesystem::path& Resources::ContentRoot() { return qe::ContentRoot(); }
void Resources::SetContentRoot(std::filesystem::path root) {
  qe::SetContentRoot(std::move(root));
  // The cache is keyed by relative path, so entries from the old folder would answer for the new
  // one.
  ClearCache();
}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path) {
  std::string why;
  const std::optional<std::filesystem::path> relative = ContentRelativePath(path, why);
  if (!relative) {
    LogError("Resource path '{}' refused: {}", path, why);
    return std::nullopt;
  }
  return ContentRoot() / *relative;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  std::string why;
  std::optional<std::string> text = ReadFileContents(*file, why);
  if (!text) LogError("Resource '{}' cannot be read: it {}", path, why);
  return text;
}

std::shared_ptr<const Image> Resources::LoadTexture(const std::string& path) {
  if (auto it = S().textures.find(path); it != S().textures.end()) return it->second;
  std::shared_ptr<const Image> img;
  if (auto file = Resolve(path)) {
    if (auto loaded = LoadImageFile(file->string())) img = std::make_shared<const Image>(std::move(*loaded));
  }
  S().textures[path] = img;  // a missing texture is reported once
  return img;
}

std::shared_ptr<const Image> Resources::LoadTextureRetrying(const std::string& path) {
  auto it = S().textures.find(path);
  if (it == S().textures.end() || it->second) return LoadTexture(path);
  // Known missing: only a file that has appeared since is worth loading (and reporting).
  const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  // Refuses silently, where Resolve would log at every retry. The normal form shows climbing at
  // its start: "a/../../b.png" becomes "../b.png". The empty test comes first because an empty
  // path has no first element to read.
  if (normal.empty() || normal.is_absolute() || normal.has_root_name() || *normal.begin() == "..") return nullptr;
  std::error_code ec;
  if (!std::filesystem::exists(ContentRoot() / normal, ec)) return nullptr;
  // The null entry has to go, or LoadTexture would find it and return null again.
  S().textures.erase(it);
  return LoadTexture(path);
}

std::shared_ptr<AudioClip> Resources::LoadAudio(const std::string& path) {
  auto file = Resolve(path);
  AudioSystem* audio = AudioSystem::Current();
  if (!file || !audio) {
    if (!audio) LogError("Audio '{}' not loaded: there is no audio system", path);
    return nullptr;
  }
  return audio->Clip(file->string());
}

FontLibrary& Resources::Fonts() { return DefaultFonts(); }

void Resources::RegisterTemplate(const std::string& path, GameObject* object) { S().templates[path] = object; }

GameObject* Resources::LoadTemplate(const std::string& path) {
  auto it = S().templates.find(path);
  if (it == S().templates.end() || !it->second) {
    LogError("Template '{}' not found", path);
    return nullptr;
  }
  return it->second;
}

// Callers still holding a texture keep it alive; templates stay registered.
void Resources::ClearCache() { S().textures.clear(); }

}  // namespace qe
