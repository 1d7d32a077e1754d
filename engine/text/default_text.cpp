/*
 * Builds the shared fonts and renderer on first use; the fonts outlive the renderer.
 */
#include "engine/text/default_text.h"

namespace qe {

FontLibrary& DefaultFonts() {
  static FontLibrary fonts(FontLibrary::DefaultFolder());
  return fonts;
}

TextRenderer& DefaultTextRenderer() {
  static TextRenderer renderer(DefaultFonts(), 512);
  return renderer;
}

}  // namespace qe
