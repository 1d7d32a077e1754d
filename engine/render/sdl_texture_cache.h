#pragma once
// GPU copies of CPU images for the SDL backend, keyed by Image id and refreshed when
// the image's version changes. Textures not drawn for a while are released.
#include <cstdint>
#include <unordered_map>

#include "engine/render/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qe {

class SdlTextureCache {
 public:
  /// Textures unused for this many frames are released (about two seconds at 60 fps).
  static constexpr std::uint64_t kEvictAfterFrames = 120;

  explicit SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  /// The texture for `image`, uploading it when new or changed; null (and a log line) on failure.
  SDL_Texture* Get(const Image& image);
  /// Advances the frame counter and evicts stale textures.
  void EndFrame();
  std::size_t Count() const { return m_entries.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint32_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };

  SDL_Renderer* m_renderer;
  std::unordered_map<std::uint64_t, Entry> m_entries;
  std::uint64_t m_frame = 0;
};

}  // namespace qe
