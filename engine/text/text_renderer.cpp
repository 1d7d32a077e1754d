#include "engine/text/text_renderer.h"

#include "engine/core/log.h"

#include <SDL2/SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

namespace qe {

namespace {

/// Adds a piece's coverage to the image's alpha ("over"), leaving the colour white.
void BlitAlpha(const SDL_Surface* surface, Image& image, int left, int top) {
  const SDL_PixelFormat* format = surface->format;
  for (int y = 0; y < surface->h; ++y) {
    const int iy = top + y;
    if (iy < 0 || iy >= image.height) continue;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const int ix = left + x;
      if (ix < 0 || ix >= image.width) continue;
      const unsigned a = (row[x] & format->Amask) >> format->Ashift;
      if (a == 0) continue;
      std::uint8_t* px = image.Pixel(ix, iy);
      px[3] = static_cast<std::uint8_t>(a + px[3] * (255 - a) / 255);
    }
  }
}

}  // namespace

Image RasterizeLayout(TextLayout& layout) {
  if (layout.width <= 0 || layout.height <= 0) return Image();
  Image image(layout.width, layout.height);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  for (TextLine& line : layout.lines) {
    for (TextPiece& piece : line.pieces) {
      if (!piece.surface) {
        PrepareFont(piece);
        piece.surface.reset(TTF_RenderUTF8_Blended(piece.font, piece.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
      }
      if (!piece.surface) {
        LogWarning("text: SDL_ttf could not draw \"{}\": {}", piece.utf8, TTF_GetError());
        continue;
      }
      BlitAlpha(piece.surface.get(), image, line.x + piece.x, line.baseline - piece.baseline);
    }
  }
  return image;
}

TextRenderer::TextRenderer(const FontLibrary& fonts, std::size_t cacheCapacity)
    : m_fonts(fonts), m_capacity(std::max<std::size_t>(cacheCapacity, 1)) {}

std::string TextRenderer::CacheKey(std::string_view utf8, const TextStyle& style) const {
  return fmt::format("{}|{}|{}|{}|{}|{}", style.pixelSize, static_cast<int>(HanVariantFromLanguage(style.language)),
                     style.wrapWidth, static_cast<int>(style.align), style.lineSpacing, utf8);
}

std::shared_ptr<const Image> TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
  std::string key = CacheKey(utf8, style);
  if (const auto it = m_index.find(key); it != m_index.end()) {
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    return it->second->image;
  }
  TextLayout layout = LayoutText(m_fonts, utf8, style);
  auto image = std::make_shared<const Image>(RasterizeLayout(layout));
  m_lru.push_front(Entry{key, image});
  m_index.emplace(std::move(key), m_lru.begin());
  while (m_lru.size() > m_capacity) {
    m_index.erase(m_lru.back().key);
    m_lru.pop_back();
  }
  return image;
}

TextExtent TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
  if (const auto it = m_index.find(CacheKey(utf8, style)); it != m_index.end()) {
    return TextExtent{it->second->image->width, it->second->image->height};
  }
  const TextLayout layout = LayoutText(m_fonts, utf8, style);
  return TextExtent{layout.width, layout.height};
}

void TextRenderer::ClearCache() {
  m_index.clear();
  m_lru.clear();
}

}  // namespace qe
