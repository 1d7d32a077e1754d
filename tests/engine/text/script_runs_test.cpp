/*
 * Checks the steps that prepare mixed-script text for drawing. UTF-8 is decoded with bad bytes
 * replaced, then split into runs that share a script and a bidi level, and the runs are put in
 * screen order by level. A last test covers which neighbouring characters must stay together. Runs
 * are kept in reading order; only VisualOrder rearranges them, and it returns indexes instead of
 * moving the runs.
 */
#include "engine/text/script_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qe {
namespace {

/// A run as the tests write it: script, level and its text.
struct Expected {
  Script script;
  // Even levels read left to right and odd ones right to left. An Arabic paragraph is at 1, and a
  // number inside it at 2.
  int level;
  std::u32string text;
};

// begin and end index the decoded code points in split.text, not UTF-8 bytes, and end is
// exclusive.
std::vector<Expected> Runs(const ScriptRuns& split) {
  std::vector<Expected> out;
  for (const ScriptRun& run : split.runs) {
    out.push_back({run.script, run.level, split.text.substr(run.begin, run.end - run.begin)});
  }
  return out;
}

// rtl is the direction of the whole paragraph, which can differ from that of a run: "Play العب!"
// is left to right but holds a run at level 1.
struct SplitCase {
  const char* name;
  std::string utf8;
  bool rtl;
  std::vector<Expected> runs;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsIntoRunsWithLevels) {
  const SplitCase& c = GetParam();
  const ScriptRuns split = SplitScriptRuns(c.utf8);
  EXPECT_EQ(split.rtl, c.rtl);
  const std::vector<Expected> got = Runs(split);
  // Stops here on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(got.size(), c.runs.size());
  std::size_t covered = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].script, c.runs[i].script) << "run " << i;
    EXPECT_EQ(got[i].level, c.runs[i].level) << "run " << i;
    // Compared as UTF-8 so that a failure prints readable text.
    EXPECT_EQ(EncodeUtf8(got[i].text), EncodeUtf8(c.runs[i].text)) << "run " << i;
    covered += got[i].text.size();
  }
  // The run lengths must add up to the decoded text, so no character is dropped between runs or
  // counted twice.
  EXPECT_EQ(covered, split.text.size());
}

// Neutral characters take the script of their surroundings: the space in "Lv 12 开始" stays with the
// Latin run before it, while a leading "12" joins the Arabic that follows, at level 2. The closing
// lambda uses each case's name as the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Strings, SplitTest,
    ::testing::Values(
        SplitCase{"LatinGreekCyrillicOneRun", "Play Παίξε Жми 12!", false, {{Script::Latin, 0, U"Play Παίξε Жми 12!"}}},
        SplitCase{"LatinThenHan", "Lv 12 开始", false, {{Script::Latin, 0, U"Lv 12 "}, {Script::Han, 0, U"开始"}}},
        SplitCase{"JapaneseKanaAndKanji",
                  "ゲームを始める",
                  false,
                  {{Script::Kana, 0, U"ゲームを"}, {Script::Han, 0, U"始"}, {Script::Kana, 0, U"める"}}},
        SplitCase{"Hangul", "게임 시작", false, {{Script::Hangul, 0, U"게임 시작"}}},
        SplitCase{"DevanagariKeepsMarksAndVirama", "सेटिंग्स 2", false, {{Script::Devanagari, 0, U"सेटिंग्स 2"}}},
        SplitCase{"ThaiWithLatin", "เล่นเลย OK", false, {{Script::Thai, 0, U"เล่นเลย "}, {Script::Latin, 0, U"OK"}}},
        SplitCase{"ArabicWords", "العب الآن", true, {{Script::Arabic, 1, U"العب الآن"}}},
        SplitCase{"ArabicNumberStaysLeftToRight",
                  "المستوى 12.5 الآن",
                  true,
                  {{Script::Arabic, 1, U"المستوى "}, {Script::Arabic, 2, U"12.5"}, {Script::Arabic, 1, U" الآن"}}},
        SplitCase{"PercentSticksToEuropeanDigits",
                  "فوز 30%",
                  true,
                  {{Script::Arabic, 1, U"فوز "}, {Script::Arabic, 2, U"30%"}}},
        SplitCase{"ArabicIndicDigits", "فوز ١٢", true, {{Script::Arabic, 1, U"فوز "}, {Script::Arabic, 2, U"١٢"}}},
        SplitCase{"LeadingNumberJoinsArabic", "12 العب", true, {{Script::Arabic, 2, U"12"}, {Script::Arabic, 1, U" العب"}}},
        SplitCase{"LatinInsideArabic",
                  "العب Play 12 الآن",
                  true,
                  {{Script::Arabic, 1, U"العب "}, {Script::Latin, 2, U"Play 12"}, {Script::Arabic, 1, U" الآن"}}},
        SplitCase{"ArabicInsideLatinParagraph",
                  "Play العب!",
                  false,
                  {{Script::Latin, 0, U"Play "}, {Script::Arabic, 1, U"العب"}, {Script::Latin, 0, U"!"}}},
        SplitCase{"InvalidUtf8BecomesReplacement",
                  "Lv\xff 1\xc3",
                  false,
                  {{Script::Latin, 0, U"Lv\uFFFD 1\uFFFD"}}},
        SplitCase{"OnlyNeutrals", "12 - 3", false, {{Script::Latin, 0, U"12 - 3"}}},
        SplitCase{"LeadingMarkIsNeutral", "\u0301a", false, {{Script::Latin, 0, U"\u0301a"}}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(DecodeUtf8, ReplacesEachInvalidSequenceOnce) {
  struct Case {
    std::string utf8;
    std::u32string text;
    std::size_t invalid;
  };
  // A sequence cut short becomes one U+FFFD for the bytes that were valid so far: E4 BD gives one.
  // ED A0 80 gives three, because A0 may not follow ED, which leaves each byte invalid by itself.
  const Case cases[] = {
      {"a\xc3\xa9z", U"aéz", 0},
      {"\xe4\xbd\xa0\xf0\x9f\x98\x80", U"你\U0001F600", 0},
      {"\xc0\xaf", U"\uFFFD\uFFFD", 2},           // overlong: both bytes invalid
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD", 3},  // surrogate
      {"\xe4\xbd", U"\uFFFD", 1},                  // truncated at the end
      {"\xe4\xbdx", U"\uFFFDx", 1},                // truncated before ASCII
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 4},  // above U+10FFFF
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a count that is never written fails even where 0 is
    // expected.
    std::size_t invalid = 99;
    EXPECT_EQ(DecodeUtf8(c.utf8, &invalid), c.text) << c.utf8;
    EXPECT_EQ(invalid, c.invalid) << c.utf8;
  }
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("Jouer العب 開始 🙂")), "Jouer العب 開始 🙂");
}

TEST(VisualOrder, ReversesRightToLeftSequencesPerLevel) {
  // Builds runs from levels alone; script and text range are fillers.
  const auto order = [](std::vector<int> levels) {
    std::vector<ScriptRun> runs;
    for (int level : levels) runs.push_back(ScriptRun{Script::Latin, static_cast<std::uint8_t>(level), 0, 0});
    return VisualOrder(runs);
  };
  // The result lists run indexes from left to right on screen. From the highest level down to 1,
  // each stretch at that level or above is reversed: {1, 2, 2, 1} becomes 0 2 1 3 at level 2, then
  // 3 1 2 0 at level 1.
  EXPECT_EQ(order({0, 0, 0}), (std::vector<std::size_t>{0, 1, 2}));
  // Arabic paragraph: words at 1, a number at 2 keeps its place inside the reversal.
  EXPECT_EQ(order({1, 2, 1}), (std::vector<std::size_t>{2, 1, 0}));
  // Two left-to-right runs inside an Arabic paragraph keep their own order.
  EXPECT_EQ(order({1, 2, 2, 1}), (std::vector<std::size_t>{3, 1, 2, 0}));
  // Arabic words with a number inside a left-to-right paragraph.
  EXPECT_EQ(order({0, 1, 2, 1, 0}), (std::vector<std::size_t>{0, 3, 2, 1, 4}));
}

TEST(ContinuesCluster, KeepsMarksConjunctsAndThaiVowelsTogether) {
  // The arguments are two neighbours in text order, and true means no split between them. Order
  // matters: U+0E40 then U+0E25 stay together, while the reverse pair, checked last, may be split.
  EXPECT_TRUE(ContinuesCluster(U'e', 0x0301));     // combining acute
  EXPECT_TRUE(ContinuesCluster(0x0917, 0x094D));   // ग + virama
  EXPECT_TRUE(ContinuesCluster(0x094D, 0x0938));   // virama + स: conjunct
  EXPECT_TRUE(ContinuesCluster(0x0E40, 0x0E25));   // Thai leading vowel + consonant
  EXPECT_TRUE(ContinuesCluster(0x0E14, 0x0E33));   // consonant + sara am
  EXPECT_FALSE(ContinuesCluster(U'a', U'b'));
  EXPECT_FALSE(ContinuesCluster(0x0E25, 0x0E40));  // before a leading vowel
}

}  // namespace
}  // namespace qe
