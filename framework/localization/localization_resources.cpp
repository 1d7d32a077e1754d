/*
 * Turns content paths into pictures, clips and texts. The loaders pass the path through
 * FullPath(), which refuses a bad one and puts the rest under Root(). Pictures are then kept in a
 * cache by full path, while clips come from the audio system and texts are read anew on each call.
 */
#include "framework/localization/localization_resources.h"

#include <filesystem>
#include <map>

#include "engine/audio/audio_system.h"
#include "engine/core/content_root.h"
#include "engine/core/file_contents.h"
#include "engine/core/log.h"
#include "engine/render/image_loader.h"

namespace LumoraEngine::Localization {

namespace {

std::string& RootSlot() {
  static std::string root;
  return root;
}

std::map<std::string, Texture2D, std::less<>>& TextureCache() {
  static std::map<std::string, Texture2D, std::less<>> cache;
  return cache;
}

}  // namespace

const std::string& LocalizationResources::Root() {
  // Unset, it follows the engine's content folder, which a launcher may still change.
  if (!RootSlot().empty()) return RootSlot();
  static std::string content;
  // Refilled on each call, so a reference kept by a caller changes with the engine's folder.
  content = qe::ContentRoot().string();
  return content;
}

void LocalizationResources::SetRoot(std::string folder) {
  RootSlot() = std::move(folder);
  ClearCache();
}

std::optional<std::string> LocalizationResources::FullPath(std::string_view path) {
  std::string why;
  const std::optional<std::filesystem::path> relative = qe::ContentRelativePath(path, why);
  if (!relative) {
    qe::LogError("Localization: the content path '{}' is refused: {}", path, why);
    return std::nullopt;
  }
  return (std::filesystem::path(Root()) / *relative).string();
}

Texture2D LocalizationResources::LoadTexture(std::string_view path) {
  std::optional<std::string> resolved = FullPath(path);
  if (!resolved) return nullptr;
  std::string full = std::move(*resolved);
  // Added before the cache lookup, so "flags/french_flag" and "flags/french_flag.png" share one
  // entry.
  if (!std::filesystem::path(full).has_extension()) full += ".png";
  auto& cache = TextureCache();
  if (auto it = cache.find(full); it != cache.end()) return it->second;
  std::error_code ec;
  if (!std::filesystem::exists(full, ec)) return nullptr;    // absent: no picture, no error
  std::optional<qe::Image> image = qe::LoadImageFile(full);  // logs why it failed (a folder, a device...)
  Texture2D texture = image ? std::make_shared<const qe::Image>(std::move(*image)) : nullptr;
  // A failed load is cached as null, so its error is logged once until the cache is cleared; an
  // absent file has already returned and is looked for again next time.
  cache.emplace(full, texture);
  return texture;
}

AudioClip LocalizationResources::LoadAudio(std::string_view path) {
  qe::AudioSystem* audio = qe::AudioSystem::Current();
  if (!audio) return nullptr;
  const std::optional<std::string> full = FullPath(path);
  return full ? audio->Clip(*full) : nullptr;
}

std::optional<std::string> LocalizationResources::LoadText(std::string_view path) {
  const std::optional<std::string> full = FullPath(path);
  if (!full) return std::nullopt;
  std::string why;
  std::optional<std::string> text = qe::ReadFileContents(*full, why);
  std::error_code ec;
  if (!text && std::filesystem::exists(*full, ec)) qe::LogError("Localization: {} cannot be read: it {}", *full, why);
  return text;
}

// Pictures already handed out live on through their shared pointers; only later loads read the
// files again.
void LocalizationResources::ClearCache() { TextureCache().clear(); }

}  // namespace LumoraEngine::Localization
