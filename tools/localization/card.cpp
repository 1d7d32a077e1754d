// l10n-card: one row per language, each with its flag, its own name and sample texts
// looked up through the localization layer (the language's tag picks Han forms; Arabic
// rows are set right-aligned, as a right-to-left screen would), written as a PNG.
//
//   l10n-card [--out FILE.png] [--size PX]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/render/software_renderer.h"
#include "engine/text/missing_glyphs.h"
#include "engine/text/text_renderer.h"
#include "framework/localization/kova_localization.h"
#include "framework/localization/language_extensions.h"
#include "framework/localization/language_names.h"
#include "framework/localization/localized_language.h"

using namespace LumoraEngine::Localization;

namespace {

// The order here is the order of the columns, after the native name.
const char* const kKeys[] = {"AppNameSub", "BtnClose", "TxtLevelNum", "BtnWatch", "TxtUnlockDetail"};

}  // namespace

// Works in two passes, because the picture's size depends on the widest text of each column: texts
// are looked up and measured first, then painted. Exit code 2 means bad arguments; 1 means a
// language without a table, a PNG that was not written, or missing glyphs.
int main(int argc, char** argv) {
  std::string out = "l10n-card.png";
  int size = 24;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      // Text that is not a number becomes 0 here, which the range check after the loop refuses.
      size = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: l10n-card [--out FILE.png] [--size PX]\n");
      return 2;
    }
  }
  if (size < 8 || size > 96) {
    std::fprintf(stderr, "l10n-card: --size must be between 8 and 96\n");
    return 2;
  }

  qe::Engine engine;
  qe::FontLibrary fonts(qe::FontLibrary::DefaultFolder());
  qe::TextRenderer text(fonts);

  // First every row's texts, so each column can be as wide as its widest text.
  struct Row {
    Language language;
    std::string code;
    Texture2D flag;
    std::vector<std::string> cells;  ///< the native name, then one per key
  };
  std::vector<Row> rows;
  for (Language language : AllLanguages()) {
    // The lookups below take no language and read the current one, so the switch has to come first
    // in each round.
    if (!KovaLocalization::ChangeLanguage(language)) {
      std::fprintf(stderr, "l10n-card: no table for %s\n", ToString(language).c_str());
      return 1;
    }
    Row r{language, LanguageExtensions::Code(language), KovaLocalization::Instance().CurrentLocalizedLanguage()->Flag(),
          {NativeLanguageName(language)}};
    for (const char* key : kKeys) {
      // The level text is a format and gets 12 as its sample number. A key without a value leaves
      // an empty cell, so the later columns keep their places.
      r.cells.push_back(std::string(key) == "TxtLevelNum" ? KovaLocalization::GetFormatedValueOf(key, 12).value_or("")
                                                          : KovaLocalization::GetValueOf(key).value_or(""));
    }
    rows.push_back(std::move(r));
  }
  // Measuring and rendering share this style; if they differed, the column widths would no longer
  // fit the painted texts.
  const auto styleFor = [&](const Row& r) {
    qe::TextStyle style;
    style.pixelSize = size;
    style.language = r.code;
    return style;
  };
  const std::size_t columns = rows.front().cells.size();
  std::vector<int> columnWidth(columns, 0);
  // Rows are at least two text sizes high, 48 at size 24; a text taller than 36 raises that to its
  // height plus 12.
  int rowHeight = size * 2;
  for (const Row& r : rows) {
    for (std::size_t c = 0; c < columns; ++c) {
      const qe::TextExtent e = text.Measure(r.cells[c], styleFor(r));
      columnWidth[c] = std::max(columnWidth[c], e.width);
      rowHeight = std::max(rowHeight, e.height + size / 2);
    }
  }
  const int margin = size / 2, gap = size, flagWidth = size * 2;
  // At size 24 this starts at 12 + 48 + 24 + 12 = 96, and each column then adds its widest text
  // and a gap of 24.
  int width = margin + flagWidth + gap + margin;
  for (int w : columnWidth) width += w + gap;
  const int height = margin * 2 + rowHeight * static_cast<int>(rows.size());

  qe::SoftwareRenderer target(width, height);
  target.BeginFrame({0.09f, 0.10f, 0.13f, 1});
  int missing = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const bool rtl = r.language == Language::Arabic;
    // Row 0 belongs at the top, so its base is the highest. With two rows of 48 and a margin of 12
    // the height is 120, and the bases are 60 and 12.
    const float baseY = static_cast<float>(height - margin) - static_cast<float>((i + 1) * rowHeight);  // y up
    if (i % 2 == 1) target.FillRect({0, baseY, static_cast<float>(width), static_cast<float>(rowHeight)}, {1, 1, 1, 0.05f});
    if (r.flag) {
      target.DrawImage(*r.flag,
                       qe::SpriteQuad{{margin + flagWidth / 2.f, baseY + rowHeight / 2.f}, static_cast<float>(flagWidth),
                                      flagWidth * 2 / 3.f, 0},
                       {1, 1, 1, 1});
    }
    int left = margin + flagWidth + gap;
    for (std::size_t c = 0; c < columns; ++c) {
      // Counted per cell: a character no font can draw adds one for each cell that reports it.
      for (char32_t cp : qe::MissingGlyphs(fonts, r.cells[c], r.code)) {
        std::fprintf(stderr, "l10n-card: %s: no font draws U+%04X\n", ToString(r.language).c_str(),
                     static_cast<unsigned>(cp));
        ++missing;
      }
      auto image = text.Render(r.cells[c], styleFor(r));
      // A cell without an image is skipped, but left still moves on below, so the next column
      // stays aligned.
      if (image && !image->Empty()) {
        // Right-to-left rows are set flush right in each column, as on such a screen.
        const int x = rtl ? left + columnWidth[c] - image->width : left;
        const qe::RColor color = c == 0 ? qe::RColor{0.55f, 0.62f, 0.75f, 1}
                                 : c + 1 == columns ? qe::RColor{0.85f, 0.87f, 0.9f, 1}
                                                    : qe::RColor{1, 0.9f, 0.6f, 1};
        // Centring can give half pixels, as with (48 - 29) / 2 = 9.5; rounding puts the text on
        // whole ones.
        target.DrawTextRun(*image, {static_cast<float>(x), std::round(baseY + (rowHeight - image->height) / 2.f)}, color);
      }
      left += columnWidth[c] + gap;
    }
  }
  target.EndFrame();
  if (!qe::WritePng(target.Target(), out)) return 1;
  std::printf("l10n-card: wrote %s (%dx%d), %d missing glyphs\n", out.c_str(), width, height, missing);
  // The picture is written even with glyphs missing, so it can be looked at, while the exit code
  // still reports them to a script.
  return missing == 0 ? 0 : 1;
}
