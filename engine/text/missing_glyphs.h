#pragma once
// Checks that the bundled fonts can draw a string, so a translation whose characters were
// left out of the font subsets is caught before a player sees boxes.
#include "engine/text/font_library.h"

#include <string_view>
#include <vector>

namespace qe {

/// Characters of `utf8` that no bundled font draws, neither the font of their script run
/// nor a fallback font, in order of first appearance and each once. `language` picks the
/// Han forms as in TextStyle. Joiners, variation selectors and controls are not counted.
std::vector<char32_t> MissingGlyphs(const FontLibrary& fonts, std::string_view utf8, std::string_view language = {});

}  // namespace qe
