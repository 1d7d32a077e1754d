/*
 * Looks up a repeated text and style instead of drawing it again. The index maps a string key to a
 * node in a list kept in order of use, so both containers must change together.
 */
#include "engine/text/text_renderer.h"

#include "engine/core/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace qe {

// A capacity of 0 becomes 1, so the newest entry survives the eviction loop.
TextRenderer::TextRenderer(const FontLibrary& fonts, std::size_t cacheCapacity)
    : m_fonts(fonts), m_capacity(std::max<std::size_t>(cacheCapacity, 1)) {}

const std::string& TextRenderer::CacheKey(std::string_view utf8, const TextStyle& style) {
  // Written into one kept buffer: a text drawn every frame finds its picture without
  // allocating a key.
  m_key.clear();
  // The text goes last, so a '|' inside it cannot pass for a separator.
  fmt::format_to(std::back_inserter(m_key), "{}|{}|{}|{}|{}|{}", style.pixelSize,
                 static_cast<int>(HanVariantFromLanguage(style.language)), style.wrapWidth,
                 static_cast<int>(style.align), style.lineSpacing, utf8);
  return m_key;
}

std::shared_ptr<const Image> TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
  const std::string& key = CacheKey(utf8, style);
  if (const auto it = m_index.find(key); it != m_index.end()) {
    // Splicing relinks the node, so the iterator in the index stays valid.
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    return it->second->image;
  }
  std::string owned = key;  // a new text: its own copy of the key
  auto image = std::make_shared<const Image>(DrawTextImage(m_fonts, utf8, style));
  m_lru.push_front(Entry{owned, image});
  m_index.emplace(std::move(owned), m_lru.begin());
  while (m_lru.size() > m_capacity) {
    // Erase first: the key lives in the node that pop_back destroys.
    m_index.erase(m_lru.back().key);
    m_lru.pop_back();
  }
  return image;
}

TextExtent TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
  // A hit here does not renew the entry's place in the eviction order.
  if (const auto it = m_index.find(CacheKey(utf8, style)); it != m_index.end()) {
    return TextExtent{it->second->image->width, it->second->image->height};
  }
  return MeasureTextExtent(m_fonts, utf8, style);
}

void TextRenderer::ClearCache() {
  m_index.clear();
  m_lru.clear();
}

}  // namespace qe
