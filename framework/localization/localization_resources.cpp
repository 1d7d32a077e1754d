/*
 * Maps resource paths to files under one content folder and loads pictures, clips and text from
 * there. The loaders go through FullPath and thus Root, so SetRoot redirects them all. Pictures
 * alone are cached in this class.
 */
#include "framework/localization/localization_resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/core/content_root.h"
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
  // Static so that a reference can be returned; its text is refreshed on each call and may change
  // under a caller that keeps the reference.
  static std::string content;
  content = qe::ContentRoot().string();
  return content;
}

void LocalizationResources::SetRoot(std::string folder) {
  RootSlot() = std::move(folder);
  ClearCache();
}

std::string LocalizationResources::FullPath(std::string_view path) {
  const std::filesystem::path p(path);
  if (p.is_absolute()) return p.string();
  return (std::filesystem::path(Root()) / p).string();
}

Texture2D LocalizationResources::LoadTexture(std::string_view path) {
  std::string full = FullPath(path);
  // "flags/french_flag" becomes "flags/french_flag.png"; a path with an extension stays unchanged.
  // The cache key is taken after this step, so both spellings share one entry.
  if (!std::filesystem::path(full).has_extension()) full += ".png";
  auto& cache = TextureCache();
  if (auto it = cache.find(full); it != cache.end()) return it->second;
  std::error_code ec;
  // Returns before the cache is touched, so a file added later is still found.
  if (!std::filesystem::is_regular_file(full, ec)) return nullptr;  // absent: no picture, no error
  std::optional<qe::Image> image = qe::LoadImageFile(full);         // logs why it failed
  Texture2D texture = image ? std::make_shared<const qe::Image>(std::move(*image)) : nullptr;
  // A picture that failed to load is stored as null too, so it is not decoded and logged again
  // until ClearCache.
  cache.emplace(full, texture);
  return texture;
}

AudioClip LocalizationResources::LoadAudio(std::string_view path) {
  qe::AudioSystem* audio = qe::AudioSystem::Current();
  if (!audio) return nullptr;
  return audio->Clip(FullPath(path));
}

std::optional<std::string> LocalizationResources::LoadText(std::string_view path) {
  std::ifstream in(FullPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes this test and gives empty text, not nothing.
  if (in.bad()) return std::nullopt;
  return text.str();
}

void LocalizationResources::ClearCache() { TextureCache().clear(); }

}  // namespace LumoraEngine::Localization
