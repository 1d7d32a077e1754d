#pragma once
// Lays a string out into lines of pieces, each piece one font, one direction and one
// SDL_ttf call: paragraphs split at line breaks, script runs, font fallback for characters
// a run's font lacks, word wrap, bidi run order and alignment.
#include "engine/text/font_library.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace qe {

enum class TextAlign : std::uint8_t { Left, Center, Right };

struct TextStyle {
  int pixelSize = 32;          ///< em size in pixels
  std::string language;        ///< language tag ("ja", "zh-Hant", "zh-tw" ...): picks the Han forms
  int wrapWidth = 0;           ///< > 0: break lines at word boundaries to fit this many pixels
  float lineSpacing = 1.0f;    ///< multiple of the natural distance between lines
  TextAlign align = TextAlign::Left;
};

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Text that one SDL_ttf call shapes and draws.
struct TextPiece {
  TTF_Font* font = nullptr;
  std::string utf8;
  std::string scriptTag;  ///< ISO 15924 tag handed to the shaper ("Arab", "Deva", "Zyyy")
  bool rtl = false;
  int x = 0;              ///< left edge within the line
  int width = 0;          ///< size of the piece's surface
  int height = 0;
  int baseline = 0;       ///< baseline row within the piece's surface
  SurfacePtr surface;     ///< kept when layout had to draw the piece to find its baseline
};

struct TextLine {
  std::vector<TextPiece> pieces;  ///< in display order, left to right
  int x = 0;                      ///< left edge after alignment
  int baseline = 0;               ///< baseline row within the block
  int width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;
  int height = 0;
};

/// Hands a piece's script and direction to its font before SDL_ttf sizes or draws it.
void PrepareFont(const TextPiece& piece);

/// Lays out `utf8`; bad UTF-8 shows U+FFFD, control characters other than line breaks
/// and tabs are dropped.
TextLayout LayoutText(const FontLibrary& fonts, std::string_view utf8, const TextStyle& style);

}  // namespace qe
