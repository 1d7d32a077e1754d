#pragma once
// Premultiplied-alpha copies of the pictures the software backend samples, keyed by
// Image id and remade when the image's version or size changes, so that a texel is
// converted once instead of at every fetch. Pictures not drawn for a while are dropped.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

namespace qe {

/// A picture ready for sampling: RGBA8 rows top to bottom, colour premultiplied by alpha.
struct PremulTexels {
  const std::uint8_t* rgba = nullptr;
  int width = 0, height = 0;
  bool opaque = false;  ///< every texel has alpha 255
  const std::uint8_t* Texel(int x, int y) const { return rgba + (static_cast<std::size_t>(y) * width + x) * 4; }
};

class SoftwareTextureCache {
 public:
  /// Copies unused for this many frames are released (about two seconds at 60 fps).
  static constexpr std::uint64_t kEvictAfterFrames = 120;

  /// The premultiplied texels of `image` (converted when new or changed). They stay valid
  /// until the next Get or EndFrame. An opaque picture is its own premultiplied form and
  /// is sampled in place, without a copy.
  PremulTexels Get(const Image& image);
  /// Advances the frame counter and drops stale copies.
  void EndFrame();
  void Clear() { m_entries.clear(); }
  std::size_t Count() const { return m_entries.size(); }

 private:
  struct Entry {
    std::vector<std::uint8_t> premul;  ///< empty when the picture is opaque
    std::uint32_t version = 0;
    int width = 0, height = 0;
    bool opaque = false;
    std::uint64_t lastUsed = 0;
  };

  std::unordered_map<std::uint64_t, Entry> m_entries;
  std::uint64_t m_frame = 0;
};

}  // namespace qe
