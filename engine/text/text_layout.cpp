#include "engine/text/text_layout.h"

#include "engine/core/log.h"
#include "engine/text/line_breaks.h"

#include <SDL2/SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qe {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {

/// A piece before it is measured: a code point range of the paragraph in one face.
struct Span {
  FaceId face = kNoFace;
  std::uint8_t level = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Spaces that may vanish at a line end. The figure space U+2007 is left out because it does not
// allow a break, and the no-break space U+00A0 is absent for the same reason.
bool IsBreakingSpace(char32_t cp) {
  return cp == U' ' || cp == 0x3000 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007) ||
         cp == 0x205F;
}

// Gives the character's real script and not the font group: Greek text yields "Grek" although it
// uses the Latin group. "Zyyy" is the ISO 15924 code for common characters.
std::string ScriptTagOf(std::u32string_view text) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  for (char32_t cp : text) {
    const hb_script_t script = hb_unicode_script(unicode, cp);
    if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) {
      // hb_tag_to_string writes four characters and no terminator; the zeroed fifth one ends the
      // string.
      char tag[5] = {};
      hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
      return tag;
    }
  }
  return "Zyyy";
}

/// Rows of the first and last pixel with ink, or {-1, -1} for an empty surface.
std::pair<int, int> InkRows(const SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  int top = -1, bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      // One inked pixel settles a row, so the rest of it is skipped.
      if (row[x] & format->Amask) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return {top, bottom};
}

class Layouter {
 public:
  Layouter(const FontLibrary& fonts, const TextStyle& style) : m_fonts(fonts), m_style(style) {}

  /// Splits the paragraph's range [begin, end) into spans of one face and one level, in logical order.
  std::vector<Span> Spans(const ScriptRuns& para, HanVariant han, std::size_t begin, std::size_t end) const {
    std::vector<Span> spans;
    const std::u32string& t = para.text;
    for (const ScriptRun& run : para.runs) {
      // Runs are clipped to the line but not computed again, so a wrapped line keeps the
      // directions found in the whole paragraph.
      const std::size_t from = std::max(run.begin, begin), to = std::min(run.end, end);
      if (from >= to) continue;
      const FaceId preferred = m_fonts.FaceFor(run.script, han);
      for (std::size_t i = from; i < to;) {
        std::size_t j = i + 1;
        while (j < to && ContinuesCluster(t[j - 1], t[j])) ++j;
        // The font is chosen for a whole cluster, because a mark drawn from another font than its
        // base could not be placed on it.
        const FaceId face =
            m_fonts.FaceForCluster(preferred, std::u32string_view(t).substr(i, j - i), han);
        // Neighbouring clusters merge even across a run border when face and level agree, which
        // keeps the number of pieces and of font calls low.
        if (!spans.empty() && spans.back().face == face && spans.back().level == run.level && spans.back().end == i) {
          spans.back().end = j;
        } else {
          spans.push_back(Span{face, run.level, i, j});
        }
        i = j;
      }
    }
    return spans;
  }

  // Without `needBaseline` the text is only measured, which is what wrapping needs for its many
  // trial widths. With it, a piece taller than the font's line is also drawn, and the surface
  // stays in the piece for later use.
  TextPiece MakePiece(const ScriptRuns& para, const Span& span, bool needBaseline) const {
    TextPiece piece;
    piece.font = m_fonts.Open(span.face, m_style.pixelSize);
    const std::u32string_view text = std::u32string_view(para.text).substr(span.begin, span.end - span.begin);
    piece.utf8 = EncodeUtf8(text);
    piece.scriptTag = ScriptTagOf(text);
    piece.rtl = (span.level & 1) != 0;
    if (!piece.font) return piece;
    PrepareFont(piece);
    if (TTF_SizeUTF8(piece.font, piece.utf8.c_str(), &piece.width, &piece.height) != 0) {
      piece.width = piece.height = 0;
      return piece;
    }
    const int ascent = TTF_FontAscent(piece.font), lineHeight = TTF_FontHeight(piece.font);
    piece.baseline = ascent;
    if (!needBaseline || piece.height <= lineHeight) return piece;
    // SDL_ttf grew the surface for ink beyond the font's ascent or descent and put the
    // baseline lower by the part above. Draw it to see which side the extra rows are on.
    piece.surface.reset(TTF_RenderUTF8_Blended(piece.font, piece.utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!piece.surface) return piece;
    // With ascent 20, line height 25 and piece height 31 there are 6 extra rows. An empty top row
    // means all 6 lie below and the baseline is 20; an empty bottom row means all 6 lie above and
    // it is 26.
    const int extra = piece.height - lineHeight;
    const auto [top, bottom] = InkRows(piece.surface.get());
    int above = 0;
    if (top > 0) {
      above = 0;  // the ink does not reach the top edge, so nothing was added above
    } else if (bottom >= 0 && bottom < piece.height - 1) {
      above = extra;  // nothing was added below
    } else {
      // Both edges carry ink: estimate the part below from the deepest glyph.
      int deepest = 0;
      for (char32_t cp : text) {
        int minY = 0;
        if (TTF_GlyphMetrics32(piece.font, static_cast<Uint32>(cp), nullptr, nullptr, &minY, nullptr, nullptr) == 0) {
          deepest = std::max(deepest, -minY);
        }
      }
      // The descent is negative, so the sum is how far the deepest glyph passes it: 8 below the
      // baseline with descent -5 leaves 3 rows below, and 3 of the 6 extra rows go above. Glyph
      // metrics ignore shaping, hence the clamp.
      const int below = std::clamp(deepest + TTF_FontDescent(piece.font), 0, extra);
      above = extra - below;
    }
    piece.baseline = ascent + above;
    return piece;
  }

  // Adds up pieces in logical order; display order does not change the sum.
  int Width(const ScriptRuns& para, HanVariant han, std::size_t begin, std::size_t end) const {
    int width = 0;
    for (const Span& span : Spans(para, han, begin, end)) width += MakePiece(para, span, false).width;
    return width;
  }

  /// Ranges of the wrapped lines of one paragraph, trailing spaces left out.
  std::vector<std::pair<std::size_t, std::size_t>> Wrap(const ScriptRuns& para, HanVariant han) const {
    const std::u32string& t = para.text;
    const std::size_t n = t.size();
    const auto trimEnd = [&](std::size_t begin, std::size_t end) {
      while (end > begin && (IsBreakingSpace(t[end - 1]) || t[end - 1] == 0x200B)) --end;
      return end;
    };
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    if (m_style.wrapWidth <= 0 || n == 0) {
      lines.emplace_back(0, trimEnd(0, n));
      return lines;
    }
    const std::vector<bool> opportunity = LineBreakOpportunities(t, m_style.language);
    // nextBreak[i]: the first break opportunity at or after i (n, the paragraph's end, counts
    // as one), so that no line walks the rest of a long word to find its end.
    std::vector<std::size_t> nextBreak(n + 1, n);
    for (std::size_t i = n; i-- > 0;) nextBreak[i] = opportunity[i] ? i : nextBreak[i + 1];
    const auto clusterEnd = [&](std::size_t q) {
      while (q < n && ContinuesCluster(t[q - 1], t[q])) ++q;
      return q;
    };
    const auto fits = [&](std::size_t begin, std::size_t end) {
      return Width(para, han, begin, end) <= m_style.wrapWidth;
    };
    // Whether [begin, end) fits, where `known` characters from begin are known to fit. A
    // range much longer than that is first tried by its start, twice as long each time:
    // a start that is already too wide settles it, so a line never measures a long word
    // far beyond what the line can hold (text widths grow with the text).
    const auto fitsFrom = [&](std::size_t begin, std::size_t end, std::size_t& known) {
      while (end - begin > 2 * known + 64) {
        const std::size_t probe = clusterEnd(begin + 2 * known + 64);
        if (probe >= end) break;
        if (!fits(begin, probe)) return false;
        known = probe - begin;
      }
      if (!fits(begin, end)) return false;
      known = end - begin;
      return true;
    };
    std::size_t start = 0;
    while (true) {
      std::size_t next = n;  // where the following line starts
      std::size_t fit = 0;   // farthest opportunity that fits
      std::size_t known = 0;
      for (std::size_t p = nextBreak[start + 1];; p = nextBreak[p + 1]) {
        const std::size_t end = trimEnd(start, p);
        if (end > start) {  // else only the paragraph's leading spaces so far
          if (!fitsFrom(start, end, known)) break;
          fit = p;
        }
        if (p >= n) break;
      }
      if (fit > 0) {
        next = fit;
      } else {
        // The first word alone is too wide: break it between clusters, at least one
        // cluster, as many as fit. The longest fitting start is found by doubling, then
        // halving, between cluster boundaries.
        const std::size_t wordEnd = nextBreak[start + 1];
        std::size_t lo = clusterEnd(start + 1), hi = lo;
        for (std::size_t span = 64;; span *= 2) {
          const std::size_t probe = clusterEnd(std::min(wordEnd, start + span));
          if (probe > lo) {
            if (!fits(start, probe)) {
              hi = probe;
              break;
            }
            lo = hi = probe;
          }
          if (probe >= wordEnd) break;
        }
        while (hi > lo) {
          std::size_t mid = clusterEnd(lo + (hi - lo) / 2);
          if (mid <= lo) mid = clusterEnd(lo + 1);
          if (mid >= hi) break;
          if (fits(start, mid)) {
            lo = mid;
          } else {
            hi = mid;
          }
        }
        next = lo;
      }
      lines.emplace_back(start, trimEnd(start, next));
      start = next;
      while (start < n && (IsBreakingSpace(t[start]) || t[start] == 0x200B)) ++start;
      if (start >= n) break;
    }
    return lines;
  }

  TextLine MakeLine(const ScriptRuns& para, HanVariant han, std::size_t begin, std::size_t end) const {
    TextLine line;
    const std::vector<Span> spans = Spans(para, han, begin, end);
    std::vector<ScriptRun> levels;
    // VisualOrder looks only at the level, so the script here is a filler. Ordering is done per
    // line, after wrapping, because reordering the whole paragraph would put words on the wrong
    // lines.
    for (const Span& span : spans) levels.push_back(ScriptRun{Script::Latin, span.level, span.begin, span.end});
    for (std::size_t index : VisualOrder(levels)) {
      TextPiece piece = MakePiece(para, spans[index], true);
      if (!piece.font || piece.width <= 0) continue;
      // Pieces come in display order, so each one starts where the previous ended.
      piece.x = line.width;
      line.width += piece.width;
      line.pieces.push_back(std::move(piece));
    }
    return line;
  }

 private:
  const FontLibrary& m_fonts;
  const TextStyle& m_style;
};

/// Splits at line breaks; tabs become spaces and other control characters go.
std::vector<std::u32string> Paragraphs(std::u32string_view text) {
  // Starts with one paragraph, so a text ending in a line break yields a last empty one.
  std::vector<std::u32string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t cp = text[i];
    if (cp == U'\n' || cp == 0x2028 || cp == 0x2029 || cp == 0x85) {
      out.emplace_back();
    } else if (cp == U'\r') {
      // A carriage return before a line feed is passed over, so the pair makes a single break.
      if (i + 1 >= text.size() || text[i + 1] != U'\n') out.emplace_back();
    } else if (cp == U'\t') {
      out.back().push_back(U' ');
    } else if (cp < 0x20 || cp == 0x7F) {
      continue;
    } else {
      out.back().push_back(cp);
    }
  }
  return out;
}

}  // namespace

// Changes the shared font, and the next call for another piece overwrites it. A failure to set the
// script is logged once per process, and drawing goes on.
void PrepareFont(const TextPiece& piece) {
  static bool warned = false;
  if (TTF_SetFontScriptName(piece.font, piece.scriptTag.c_str()) != 0 && !warned) {
    warned = true;
    LogWarning("text: SDL_ttf cannot set the shaping script ({}); it may lack HarfBuzz, so joined and "
               "conjunct scripts will draw wrongly",
               TTF_GetError());
  }
  TTF_SetFontDirection(piece.font, piece.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

TextLayout LayoutText(const FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
  TextLayout layout;
  if (utf8.empty()) return layout;
  if (style.pixelSize <= 0) {
    LogWarning("text: pixel size {} is not positive; nothing drawn", style.pixelSize);
    return layout;
  }
  std::size_t invalid = 0;
  const std::u32string text = DecodeUtf8(utf8, &invalid);
  if (invalid > 0) LogWarning("text: {} invalid UTF-8 sequence(s) shown as U+FFFD", invalid);
  // Decided once from the whole text: kana in one paragraph gives Japanese forms to the Han
  // characters of all the others.
  const HanVariant han = ResolveHanVariant(HanVariantFromLanguage(style.language), text);
  const Layouter layouter(fonts, style);
  TTF_Font* latin = fonts.Open(fonts.FaceFor(Script::Latin, han), style.pixelSize);

  // Metrics per line: nominal ascent and descent from the fonts, ink extent from the surfaces.
  struct Metrics {
    int ascent = 0, descent = 0, inkAbove = 0, inkBelow = 0;
  };
  std::vector<Metrics> metrics;
  for (std::u32string& paragraph : Paragraphs(text)) {
    const ScriptRuns para = SplitScriptRuns(std::move(paragraph));
    for (const auto& [begin, end] : layouter.Wrap(para, han)) {
      TextLine line = layouter.MakeLine(para, han, begin, end);
      Metrics m;
      for (const TextPiece& piece : line.pieces) {
        m.ascent = std::max(m.ascent, TTF_FontAscent(piece.font));
        m.descent = std::max(m.descent, -TTF_FontDescent(piece.font));
        m.inkAbove = std::max(m.inkAbove, piece.baseline);
        m.inkBelow = std::max(m.inkBelow, piece.height - piece.baseline);
      }
      // A blank line has no pieces to take a height from, so it gets that of the Latin font.
      if (line.pieces.empty() && latin) {
        m.ascent = m.inkAbove = TTF_FontAscent(latin);
        m.descent = m.inkBelow = -TTF_FontDescent(latin);
      }
      metrics.push_back(m);
      layout.lines.push_back(std::move(line));
    }
  }

  // Negative spacing counts as 0, and infinity or NaN as 1.
  const float spacing = std::isfinite(style.lineSpacing) ? std::max(style.lineSpacing, 0.0f) : 1.0f;
  int top = 0, bottom = 0;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    TextLine& line = layout.lines[i];
    if (i == 0) {
      // The first baseline leaves room for the actual ink and not just the ascent, so tall stacked
      // marks are not cut off.
      line.baseline = metrics[0].inkAbove;
    } else {
      const int step = metrics[i - 1].descent + metrics[i].ascent;
      // With descent 5, ascent 20 and spacing 1.2 the next baseline lies 30 pixels lower.
      line.baseline = layout.lines[i - 1].baseline + static_cast<int>(std::lround(step * spacing));
    }
    // Tight spacing can lift a later line's ink above the first line. With baseline 25 and 30 rows
    // of ink above it, `top` becomes -5, and the loop below moves every baseline down by 5.
    top = std::min(top, line.baseline - metrics[i].inkAbove);
    bottom = std::max(bottom, line.baseline + metrics[i].inkBelow);
    layout.width = std::max(layout.width, line.width);
  }
  for (TextLine& line : layout.lines) {
    line.baseline -= top;
    if (style.align == TextAlign::Center) line.x = (layout.width - line.width) / 2;
    if (style.align == TextAlign::Right) line.x = layout.width - line.width;
  }
  // Without any visible piece the height is 0 as well, however many lines there are, and
  // rasterizing gives an empty image.
  layout.height = layout.width > 0 ? bottom - top : 0;
  return layout;
}

}  // namespace qe
