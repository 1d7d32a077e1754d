#pragma once
// What a text backend does for the renderer's cache: draw a string into white glyphs
// with alpha, or measure it. The desktop backend shapes with HarfBuzz through SDL_ttf
// and the bundled fonts; the browser backend lets the page shape and draw.
#include <string_view>

#include "engine/render/image.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"

namespace qe {

struct TextExtent {
  int width = 0;
  int height = 0;
};

/// The string drawn as white RGBA with alpha coverage; empty when nothing can be drawn.
Image DrawTextImage(const FontLibrary& fonts, std::string_view utf8, const TextStyle& style);
/// Size in pixels of what DrawTextImage draws.
TextExtent MeasureTextExtent(const FontLibrary& fonts, std::string_view utf8, const TextStyle& style);

}  // namespace qe
