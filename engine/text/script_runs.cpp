/*
 * Decodes UTF-8, cuts a paragraph into runs and orders runs for display. SplitScriptRuns keeps one
 * CharInfo per code point, filled from HarfBuzz's Unicode data, and a chain of passes rewrites
 * that array: marks copy their base, separators and signs join numbers, numbers take direction and
 * script from strong text, and neutrals settle last from their neighbours. Each pass reads what
 * earlier ones wrote, so their order matters. Runs are then cut wherever the script or the level
 * changes. VisualOrder needs only the levels, so it also works on part of a paragraph, such as one
 * wrapped line.
 */
#include "engine/text/script_runs.h"

#include <hb.h>

#include <algorithm>
#include <optional>

namespace qe {

namespace {

hb_unicode_funcs_t* Unicode() {
  static hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  return funcs;
}

/// How a character takes part in run splitting.
enum class Kind : std::uint8_t { Strong, Number, Neutral, Mark };

// Working state of one code point. `kind` can change from Neutral to Number along the way; `rtl`
// and `script` of numbers and neutrals are final only after their own passes.
struct CharInfo {
  Kind kind = Kind::Neutral;
  Script script = Script::Latin;
  bool rtl = false;  ///< resolved direction
};

// Empty for characters shared between scripts, which must take their script from the context. A
// script without its own group counts as strong Latin.
std::optional<Script> StrongScript(hb_script_t script) {
  switch (script) {
    case HB_SCRIPT_COMMON:
    case HB_SCRIPT_INHERITED:
    case HB_SCRIPT_UNKNOWN:
    case HB_SCRIPT_INVALID:
      return std::nullopt;
    case HB_SCRIPT_ARABIC: return Script::Arabic;
    case HB_SCRIPT_BENGALI: return Script::Bengali;
    case HB_SCRIPT_DEVANAGARI: return Script::Devanagari;
    case HB_SCRIPT_TAMIL: return Script::Tamil;
    case HB_SCRIPT_THAI: return Script::Thai;
    case HB_SCRIPT_HAN:
    case HB_SCRIPT_BOPOMOFO: return Script::Han;
    case HB_SCRIPT_HIRAGANA:
    case HB_SCRIPT_KATAKANA: return Script::Kana;
    case HB_SCRIPT_HANGUL: return Script::Hangul;
    default: return Script::Latin;
  }
}

bool IsMarkCategory(hb_unicode_general_category_t gc) {
  return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Sets `script` only for strong characters. Digits are tested first, so a Bengali digit is a
// Number and not strong Bengali text. A vowel sign with a script of its own, such as a Devanagari
// one, comes out Strong; only marks without one become Mark.
Kind KindOf(char32_t cp, std::optional<Script>& script) {
  const hb_unicode_general_category_t gc = hb_unicode_general_category(Unicode(), cp);
  if (gc == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER) return Kind::Number;
  const hb_script_t sc = hb_unicode_script(Unicode(), cp);
  if (sc == HB_SCRIPT_INHERITED) return Kind::Mark;
  script = StrongScript(sc);
  if (!script) return IsMarkCategory(gc) ? Kind::Mark : Kind::Neutral;
  return Kind::Strong;
}

/// Separators that stay inside a number when they stand between two digits ("12.5", "3:40").
bool IsNumberSeparator(char32_t cp) {
  return cp == U'.' || cp == U',' || cp == U':' || cp == U'/' || cp == U'+' || cp == U'-' || cp == 0x00A0 ||
         cp == 0x066B || cp == 0x066C;
}

/// Signs that stick to an adjacent European number ("50%", "€5"); Arabic-Indic digits
/// keep them apart, as the bidi algorithm does.
bool IsNumberTerminator(char32_t cp) {
  return cp == U'%' || cp == U'#' || cp == U'$' || cp == 0x00B0 || cp == 0x2030 || cp == 0x20AC || cp == 0x00A3 ||
         cp == 0x00A5 || cp == 0x20B9 || cp == 0x20BD;
}

bool IsArabicIndicDigit(char32_t cp) { return cp >= 0x0660 && cp <= 0x0669; }

}  // namespace

const char* ScriptName(Script script) {
  switch (script) {
    case Script::Latin: return "latin";
    case Script::Arabic: return "arabic";
    case Script::Bengali: return "bengali";
    case Script::Devanagari: return "devanagari";
    case Script::Tamil: return "tamil";
    case Script::Thai: return "thai";
    case Script::Han: return "han";
    case Script::Kana: return "kana";
    case Script::Hangul: return "hangul";
  }
  return "latin";
}

// Never fails: bad input shrinks to replacement characters. Reserving one code point per byte is
// enough, since each output character uses up at least one byte.
std::u32string DecodeUtf8(std::string_view utf8, std::size_t* invalidCount) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t invalid = 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
  std::size_t i = 0;
  while (i < utf8.size()) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte (which rules out overlong forms,
    // surrogates and code points above U+10FFFF).
    int length = 0;
    // Only the second byte has a narrowed range; later ones use 80..BF. After E0, for example,
    // 80..9F would encode a value below U+0800, which fits in two bytes.
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    }
    std::size_t j = i + 1;
    // A length of 0 means the byte cannot start a sequence (80..C1, F5..FF), so it is replaced on
    // its own.
    bool ok = length > 0;
    for (int k = 1; ok && k < length; ++k, ++j) {
      if (j >= utf8.size()) {
        ok = false;
        break;
      }
      const unsigned char c = byte(j);
      const unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
      if (c < min || c > max) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok) {
      out.push_back(cp);
    } else {
      out.push_back(kReplacementChar);
      ++invalid;
    }
    // `j` rests on the byte that broke the sequence, which is then read again as a lead: E2 82 41
    // gives one U+FFFD followed by "A".
    i = std::max(j, i + 1);
  }
  if (invalidCount) *invalidCount = invalid;
  return out;
}

// Surrogates and values above U+10FFFF are written as U+FFFD, so the result is well-formed UTF-8
// for whatever code points come in.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

Script ScriptOf(char32_t cp) {
  // Neutral characters also come back as Latin, so a caller cannot tell a space from a letter by
  // this result.
  return StrongScript(hb_unicode_script(Unicode(), cp)).value_or(Script::Latin);
}

bool IsDefaultIgnorable(char32_t cp) {
  if (cp == 0x00AD || cp == 0x034F || cp == 0x061C || cp == 0x180E || (cp >= 0x200B && cp <= 0x200F) ||
      (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
      cp == 0xFEFF || (cp >= 0xE0000 && cp <= 0xE0FFF)) {
    return true;
  }
  return hb_unicode_general_category(Unicode(), cp) == HB_UNICODE_GENERAL_CATEGORY_CONTROL;
}

bool ContinuesCluster(char32_t previous, char32_t cp) {
  // The zero width joiner binds on both sides, the non-joiner only to the character before it.
  if (cp == 0x200C || cp == 0x200D || previous == 0x200D) return true;
  if (hb_unicode_script(Unicode(), cp) == HB_SCRIPT_INHERITED) return true;
  if (IsMarkCategory(hb_unicode_general_category(Unicode(), cp))) return true;
  // A virama joins the next consonant into a conjunct.
  if (hb_unicode_combining_class(Unicode(), previous) == HB_UNICODE_COMBINING_CLASS_VIRAMA) return true;
  // Thai: leading vowels belong to the consonant after them; sara a, aa, am and lakkhangyao to the one before.
  if (previous >= 0x0E40 && previous <= 0x0E44) return true;
  return cp == 0x0E30 || cp == 0x0E32 || cp == 0x0E33 || cp == 0x0E45;
}

ScriptRuns SplitScriptRuns(std::string_view utf8) { return SplitScriptRuns(DecodeUtf8(utf8)); }

ScriptRuns SplitScriptRuns(std::u32string text) {
  ScriptRuns result;
  // The text moves into the result first; `t` and the run indices refer to that copy.
  result.text = std::move(text);
  const std::u32string& t = result.text;
  const std::size_t n = t.size();
  if (n == 0) return result;

  // Classify; a mark takes on the character before it.
  std::vector<CharInfo> info(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::optional<Script> script;
    const Kind kind = KindOf(t[i], script);
    if (kind == Kind::Mark) {
      // Copying the whole entry carries kind, script and direction along, also through several
      // marks in a row. A mark at the very start has no base and stays a neutral.
      info[i] = i > 0 ? info[i - 1] : CharInfo{};
      continue;
    }
    info[i].kind = kind;
    if (script) info[i].script = *script;
    if (kind == Kind::Strong) info[i].rtl = info[i].script == Script::Arabic;
  }
  // Digits and neutrals do not decide the paragraph direction; without a strong character it stays
  // left to right.
  for (std::size_t i = 0; i < n; ++i) {
    if (info[i].kind == Kind::Strong) {
      result.rtl = info[i].rtl;
      break;
    }
  }
  const bool paragraphRtl = result.rtl;

  // Separators between digits and signs next to digits belong to the number.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // Both neighbours must already be numbers, so "1,2" joins while the separators in "1,,2" stay
    // neutral.
    if (info[i].kind == Kind::Neutral && IsNumberSeparator(t[i]) && info[i - 1].kind == Kind::Number &&
        info[i + 1].kind == Kind::Number) {
      info[i].kind = Kind::Number;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Walks outward in both directions, so a whole row of signs joins. This runs after the
    // separator pass and only takes characters that are still neutral.
    if (info[i].kind != Kind::Number || IsArabicIndicDigit(t[i])) continue;
    for (std::size_t j = i; j > 0 && info[j - 1].kind == Kind::Neutral && IsNumberTerminator(t[j - 1]); --j) {
      info[j - 1].kind = Kind::Number;
    }
    for (std::size_t j = i + 1; j < n && info[j].kind == Kind::Neutral && IsNumberTerminator(t[j]); ++j) {
      info[j].kind = Kind::Number;
    }
  }

  // A number reads in the direction of the strong text before it and takes its script;
  // with nothing before it, the paragraph direction and the script of what follows.
  std::optional<std::size_t> lastStrong;
  // Numbers never update lastStrong, so several in a row all follow the same strong character.
  // Their `rtl` records the surrounding direction; the digits themselves still read left to right
  // through the level given below.
  for (std::size_t i = 0; i < n; ++i) {
    if (info[i].kind == Kind::Strong) lastStrong = i;
    if (info[i].kind != Kind::Number) continue;
    if (lastStrong) {
      info[i].rtl = info[*lastStrong].rtl;
      info[i].script = info[*lastStrong].script;
      continue;
    }
    info[i].rtl = paragraphRtl;
    info[i].script = Script::Latin;
    // Only the first strong character ahead counts. In "12" followed by Thai text the number takes
    // the Thai script, so both can share one run.
    for (std::size_t j = i + 1; j < n; ++j) {
      if (info[j].kind != Kind::Strong) continue;
      if (info[j].rtl == paragraphRtl) info[i].script = info[j].script;
      break;
    }
  }

  // Neutrals between two sides of one direction take it; otherwise the paragraph's. They
  // join the neighbour that reads in their direction, the one before first.
  for (std::size_t i = 0; i < n;) {
    if (info[i].kind != Kind::Neutral) {
      ++i;
      continue;
    }
    // A stretch of neutrals is settled as a whole, so a space and a bracket next to each other
    // cannot end up on different sides. A number inside Arabic counts as a right-to-left side
    // here, because its `rtl` is set. Between Latin and Arabic the sides differ, and the stretch
    // goes with the paragraph: in a Latin paragraph it joins the Latin side.
    std::size_t end = i;
    while (end < n && info[end].kind == Kind::Neutral) ++end;
    const bool hasBefore = i > 0, hasAfter = end < n;
    const bool before = hasBefore ? info[i - 1].rtl : paragraphRtl;
    const bool after = hasAfter ? info[end].rtl : paragraphRtl;
    const bool rtl = before == after ? before : paragraphRtl;
    // Latin remains when there is no neighbour at all, as for a text of spaces only.
    Script script = Script::Latin;
    if (hasBefore && info[i - 1].rtl == rtl) {
      script = info[i - 1].script;
    } else if (hasAfter && info[end].rtl == rtl) {
      script = info[end].script;
    }
    for (std::size_t j = i; j < end; ++j) {
      info[j].rtl = rtl;
      info[j].script = script;
    }
    i = end;
  }

  // Levels: right-to-left text at 1; left-to-right at 0 in a left-to-right paragraph and 2
  // in an Arabic one; numbers inside right-to-left text one above it.
  const auto levelOf = [&](const CharInfo& c) -> std::uint8_t {
    // Tested before plain `rtl`, which is also set for such numbers and would give them the odd
    // level 1, reversing their digits.
    if (c.kind == Kind::Number && c.rtl) return 2;
    if (c.rtl) return 1;
    return paragraphRtl ? 2 : 0;
  };
  for (std::size_t i = 0; i < n;) {
    const std::uint8_t level = levelOf(info[i]);
    // Script and level must both match. A number after Latin text has the same script and level
    // and stays in its run; after Arabic text it has the same script but level 2, so it gets a run
    // of its own.
    std::size_t end = i + 1;
    while (end < n && info[end].script == info[i].script && levelOf(info[end]) == level) ++end;
    result.runs.push_back(ScriptRun{info[i].script, level, i, end});
    i = end;
  }
  return result;
}

// Element k of the result is the index of the run shown at place k from the left. Levels {1, 2, 2}
// start as {0, 1, 2}; level 2 turns that into {0, 2, 1} and level 1 into {1, 2, 0}. The two level
// 2 runs are reversed twice and so keep their reading order, to the left of the Arabic run.
std::vector<std::size_t> VisualOrder(std::span<const ScriptRun> runs) {
  std::vector<std::size_t> order(runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::uint8_t highest = 0;
  for (const ScriptRun& run : runs) highest = std::max(highest, run.level);
  for (int level = highest; level >= 1; --level) {
    for (std::size_t i = 0; i < order.size();) {
      // Levels are looked up through `order`, because earlier rounds have already moved the runs.
      if (runs[order[i]].level < level) {
        ++i;
        continue;
      }
      std::size_t end = i;
      while (end < order.size() && runs[order[end]].level >= level) ++end;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
  return order;
}

}  // namespace qe
