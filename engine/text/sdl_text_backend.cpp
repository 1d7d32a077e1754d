/*
 * Turns a finished text layout into an image, and offers drawing or measuring a string in one
 * call. The layout fixes every position; this code renders the pieces that have no surface yet and
 * merges their alpha into one white picture.
 */
#include "engine/text/text_backend.h"

#include <SDL2/SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/text/text_renderer.h"

namespace qe {

namespace {

/// Adds a piece's coverage to the image's alpha ("over"), leaving the colour white.
void BlitAlpha(const SDL_Surface* surface, Image& image, int left, int top) {
  // Pixels are read as 32-bit values, the format that SDL_ttf's blended rendering produces.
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
      // Overlapping pieces build up without overflow: 128 over 128 gives 128 + 128 * 127 / 255 =
      // 191.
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
      // Layout may have drawn the piece already to find its baseline. PrepareFont must come first,
      // since pieces share a font and its script and direction settings.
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

Image DrawTextImage(const FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  TextLayout layout = LayoutText(fonts, utf8, style);
  return RasterizeLayout(layout);
}

// Runs the same layout as drawing does, so the sizes agree.
TextExtent MeasureTextExtent(const FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  const TextLayout layout = LayoutText(fonts, utf8, style);
  return TextExtent{layout.width, layout.height};
}

}  // namespace qe
