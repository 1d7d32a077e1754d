/*
 * Lists the characters of a string that no font can draw, using the same run splitting and font
 * fallback calls as the layout, but testing one code point at a time.
 */
#include "engine/text/missing_glyphs.h"

#include <algorithm>

namespace qe {

std::vector<char32_t> MissingGlyphs(const FontLibrary& fonts, std::string_view utf8, std::string_view language) {
  std::vector<char32_t> missing;
  const ScriptRuns para = SplitScriptRuns(utf8);
  const HanVariant han = ResolveHanVariant(HanVariantFromLanguage(language), para.text);
  for (const ScriptRun& run : para.runs) {
    const FaceId preferred = fonts.FaceFor(run.script, han);
    for (std::size_t i = run.begin; i < run.end; ++i) {
      const char32_t cp = para.text[i];
      if (IsDefaultIgnorable(cp) || std::find(missing.begin(), missing.end(), cp) != missing.end()) continue;
      const char32_t one[1] = {cp};
      const FaceId face = fonts.FaceForCluster(preferred, std::u32string_view(one, 1), han);
      // FaceForCluster hands back `preferred` even when no face has the glyph, so the returned
      // face still has to be asked.
      if (face == kNoFace || !fonts.HasGlyph(face, cp)) missing.push_back(cp);
    }
  }
  return missing;
}

}  // namespace qe
