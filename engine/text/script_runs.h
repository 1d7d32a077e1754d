#pragma once
// Splits text into runs that one font and one shaping direction can draw, and orders the
// runs for display. The bidi handling works on whole runs: Arabic runs read right to left,
// numbers and Latin inside them stay left to right, and an Arabic paragraph lays its runs
// out from the right.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

/// Script groups that choose a font. Greek, Cyrillic and scripts without a bundled font
/// travel with Latin; neutral characters join the run around them.
enum class Script : std::uint8_t { Latin, Arabic, Bengali, Devanagari, Tamil, Thai, Han, Kana, Hangul };
inline constexpr int kScriptCount = 9;

/// Lower-case name, as used for the keys of the font manifest ("latin", "han", ...).
const char* ScriptName(Script script);

struct ScriptRun {
  Script script = Script::Latin;
  std::uint8_t level = 0;  ///< bidi level: even reads left to right, odd right to left
  std::size_t begin = 0;   ///< first code point, an index into ScriptRuns::text
  std::size_t end = 0;     ///< one past the last code point
  bool Rtl() const { return (level & 1) != 0; }
  bool operator==(const ScriptRun&) const = default;
};

/// One paragraph split into runs in logical (reading) order; the runs cover the text.
struct ScriptRuns {
  std::u32string text;  ///< the decoded text; invalid UTF-8 became U+FFFD
  bool rtl = false;     ///< the first strong character is Arabic
  std::vector<ScriptRun> runs;
};

inline constexpr char32_t kReplacementChar = 0xFFFD;

/// Decodes UTF-8, replacing each maximal invalid subsequence with U+FFFD.
/// `invalidCount`, when given, receives the number of replacements.
std::u32string DecodeUtf8(std::string_view utf8, std::size_t* invalidCount = nullptr);
std::string EncodeUtf8(std::u32string_view text);

/// The script group a character belongs to when it is not neutral.
Script ScriptOf(char32_t cp);

/// True for characters that never get a glyph of their own (joiners, variation selectors,
/// controls): fonts need not draw them.
bool IsDefaultIgnorable(char32_t cp);

/// True when a line may not break between cp and the character before it, because cp is a
/// mark or the previous one asks to be joined (virama, joiner, Thai leading vowel).
bool ContinuesCluster(char32_t previous, char32_t cp);

/// Splits one paragraph (a line break is just a neutral character here).
ScriptRuns SplitScriptRuns(std::string_view utf8);
ScriptRuns SplitScriptRuns(std::u32string text);

/// Display order, left to right, of runs given in logical order: every maximal sequence at
/// level >= L is reversed, from the highest level down to 1.
std::vector<std::size_t> VisualOrder(std::span<const ScriptRun> runs);

}  // namespace qe
