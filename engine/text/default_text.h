#pragma once
// The process-wide fonts (content/fonts) and text renderer that world text and the UI share,
// so each string is shaped and cached once.
#include "engine/text/font_library.h"
#include "engine/text/text_renderer.h"

namespace qe {

FontLibrary& DefaultFonts();
TextRenderer& DefaultTextRenderer();

}  // namespace qe
