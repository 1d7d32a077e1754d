#pragma once
// The bundled fonts: a manifest (fonts.json) names one font file per script group, and for
// Han one per language, since Chinese, Japanese and Korean draw the same characters in
// different forms. Faces open through SDL_ttf at each pixel size on first use.
#include "engine/text/script_runs.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace qe {

/// Which regional forms Han characters take.
enum class HanVariant : std::uint8_t { Auto, SimplifiedChinese, TraditionalChinese, Japanese, Korean };

/// "zh", "zh-Hans", "zh-CN" -> simplified; "zh-Hant", "zh-tw", "zh-HK" -> traditional;
/// "ja..." -> Japanese; "ko..." -> Korean; anything else -> Auto.
HanVariant HanVariantFromLanguage(std::string_view language);

/// Auto becomes Japanese when the text holds kana, Korean when it holds Hangul, and
/// simplified Chinese otherwise; other variants stay as they are.
HanVariant ResolveHanVariant(HanVariant variant, std::u32string_view text);

/// Index of a font file in the library.
using FaceId = int;
inline constexpr FaceId kNoFace = -1;

class FontLibrary {
 public:
  /// Reads `folder`/fonts.json. A missing or broken manifest is logged; the library then
  /// has no faces and renders nothing.
  explicit FontLibrary(std::string folder);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// content/fonts of the source tree.
  static std::string DefaultFolder();

  /// The face that draws `script`: its own font when that opens, else the Latin font
  /// (logged once per missing file), else any font that opens; kNoFace when none does.
  FaceId FaceFor(Script script, HanVariant han) const;

  /// The face to draw a cluster (a base and its marks) with: `preferred` when it has every
  /// glyph, else the Latin face, the Han face of `han` or any other face that has them all,
  /// else `preferred` (which draws .notdef).
  FaceId FaceForCluster(FaceId preferred, std::u32string_view cluster, HanVariant han) const;

  /// Whether the face's font has a glyph for cp (no fallback).
  bool HasGlyph(FaceId face, char32_t cp) const;

  /// The face opened at a pixel size (em size); nullptr when it cannot be opened.
  TTF_Font* Open(FaceId face, int pixelSize) const;

  /// File name of a face as listed in the manifest, for log lines.
  const std::string& FileName(FaceId face) const;
  int FaceCount() const { return static_cast<int>(m_faces.size()); }
  /// Whether text can be drawn at all: some face opened (or, in a browser, the page
  /// draws text with its own fonts).
  bool CanDrawText() const;

 private:
  struct Face;

  FaceId Usable(FaceId face) const;
  FaceId AddFace(const std::string& file, const std::string& role);
  void LoadManifest();

  std::string m_folder;
  std::vector<std::unique_ptr<Face>> m_faces;
  FaceId m_byScript[kScriptCount] = {kNoFace, kNoFace, kNoFace, kNoFace, kNoFace,
                                     kNoFace, kNoFace, kNoFace, kNoFace};
  FaceId m_han[5] = {kNoFace, kNoFace, kNoFace, kNoFace, kNoFace};  ///< by HanVariant
  std::vector<FaceId> m_fallbackOrder;  ///< Latin first, then the manifest's order
  mutable bool m_warnedUnlisted[kScriptCount] = {};
  bool m_ttfReady = false;
};

}  // namespace qe
