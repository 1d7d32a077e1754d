/*
 * Hands out one SDL texture per image id, creating it on first use and uploading again when the
 * version differs. Get stamps entries with the current frame, and EndFrame uses that stamp to find
 * the stale ones.
 */
#include "engine/render/sdl_texture_cache.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace qe {

SdlTextureCache::~SdlTextureCache() {
  for (auto& [id, entry] : m_entries) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlTextureCache::Get(const Image& image) {
  auto it = m_entries.find(image.id);
  if (it != m_entries.end()) {
    Entry& e = it->second;
    e.lastUsed = m_frame;
    if (e.version == image.version) return e.texture;
    if (e.width == image.width && e.height == image.height) {
      SDL_UpdateTexture(e.texture, nullptr, image.rgba.data(), image.width * 4);
      e.version = image.version;
      return e.texture;
    }
    // A texture's size is fixed at creation, so a resized image needs a new one.
    SDL_DestroyTexture(e.texture);
    m_entries.erase(it);
  }
  SDL_Texture* tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!tex) {
    LogError("render: cannot create a {}x{} texture: {}", image.width, image.height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(tex, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  m_entries[image.id] = {tex, image.version, image.width, image.height, m_frame};
  return tex;
}

void SdlTextureCache::EndFrame() {
  ++m_frame;
  std::erase_if(m_entries, [&](auto& kv) {
    // The counter has already advanced: an image last used in frame 10 survives at 130 (difference
    // 120) and goes at 131.
    if (m_frame - kv.second.lastUsed <= kEvictAfterFrames) return false;
    SDL_DestroyTexture(kv.second.texture);
    return true;
  });
}

}  // namespace qe
