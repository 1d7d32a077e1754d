#pragma once
// Draws whole strings (any mix of the bundled scripts, wrapped and aligned) into images of
// white glyphs with alpha, so the caller tints them, and keeps the recent ones.
#include "engine/render/image.h"
#include "engine/text/font_library.h"
#include "engine/text/text_backend.h"
#include "engine/text/text_layout.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qe {

class TextRenderer {
 public:
  /// Keeps at most `cacheCapacity` rendered strings, dropping the least recently used.
  explicit TextRenderer(const FontLibrary& fonts, std::size_t cacheCapacity = 256);

  /// The string drawn as white RGBA with alpha coverage; its size is what Measure returns.
  /// An empty string, or one no font can draw, gives an empty image. A repeated request
  /// returns the same image (same id) while it stays in the cache.
  std::shared_ptr<const Image> Render(std::string_view utf8, const TextStyle& style);

  /// Size in pixels of what Render draws, without drawing it when it can be helped.
  TextExtent Measure(std::string_view utf8, const TextStyle& style);

  std::size_t CacheSize() const { return m_lru.size(); }
  std::size_t CacheCapacity() const { return m_capacity; }
  void ClearCache();

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<const Image> image;
  };

  /// The cache's key of a text and style, in m_key (valid until the next call).
  const std::string& CacheKey(std::string_view utf8, const TextStyle& style);

  const FontLibrary& m_fonts;
  std::size_t m_capacity;
  std::list<Entry> m_lru;  ///< most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
  std::string m_key;  ///< the last key made, its room kept
};

/// Draws a laid-out block into a new image.
Image RasterizeLayout(TextLayout& layout);

}  // namespace qe
