/*
 * Converts straight-alpha pictures to premultiplied texels once and hands out the stored result.
 * Get stamps an entry with the current frame and converts only new or changed pictures. EndFrame
 * advances that frame count and erases entries left unstamped too long.
 */
#include "engine/render/software_texture_cache.h"

#include <iterator>

namespace qe {

namespace {

/// c * a / 255 rounded to the nearest integer, exact for all 8-bit inputs.
inline std::uint8_t MulDiv255(unsigned c, unsigned a) {
  // Integer rounding without a division: for c = a = 255, t is 65153, and (65153 + 254) >> 8 gives
  // 255, so full white stays full.
  const unsigned t = c * a + 128;
  return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

}  // namespace

PremulTexels SoftwareTextureCache::Get(const Image& image) {
  Entry& e = m_entries[image.id];
  e.lastUsed = m_frame;
  // Width 0 marks an entry operator[] has just made, so a new picture converts even at version 0.
  const bool fresh = e.width == 0 || e.version != image.version || e.width != image.width || e.height != image.height;
  if (fresh) {
    e.version = image.version;
    e.width = image.width;
    e.height = image.height;
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    const std::uint8_t* src = image.rgba.data();
    bool opaque = true;
    for (std::size_t i = 0; i < count && opaque; ++i) opaque = src[i * 4 + 3] == 255;
    e.opaque = opaque;
    if (opaque) {
      e.premul.clear();
      e.premul.shrink_to_fit();
    } else {
      e.premul.resize(count * 4);
      std::uint8_t* dst = e.premul.data();
      for (std::size_t i = 0; i < count; ++i, src += 4, dst += 4) {
        const unsigned a = src[3];
        dst[0] = MulDiv255(src[0], a);
        dst[1] = MulDiv255(src[1], a);
        dst[2] = MulDiv255(src[2], a);
        dst[3] = static_cast<std::uint8_t>(a);
      }
    }
  }
  return {e.opaque ? image.rgba.data() : e.premul.data(), image.width, image.height, e.opaque};
}

void SoftwareTextureCache::EndFrame() {
  ++m_frame;
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    it = m_frame - it->second.lastUsed > kEvictAfterFrames ? m_entries.erase(it) : std::next(it);
  }
}

}  // namespace qe
