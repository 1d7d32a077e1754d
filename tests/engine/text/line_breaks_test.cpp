/*
 * Checks where a line may break, using the rules of the given language. Marked decodes the text,
 * asks for the break flags and writes a '|' at each one, so an expected result reads as plain
 * text.
 */
#include "engine/text/line_breaks.h"

#include "engine/text/script_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qe {
namespace {

/// The text with a '|' at every break opportunity.
std::string Marked(const char* utf8, const char* language) {
  const std::u32string text = DecodeUtf8(utf8);
  // breaks[i] refers to the position before character i, so the bar is written ahead of that
  // character.
  const std::vector<bool> breaks = LineBreakOpportunities(text, language);
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (breaks[i]) out.push_back(U'|');
    out.push_back(text[i]);
  }
  return EncodeUtf8(out);
}

TEST(LineBreaksTest, FollowTheRulesOfEachScript) {
  struct Case {
    const char* language;
    const char* text;
    const char* marked;
  };
  const Case cases[] = {
      {"en", "Open this link?", "Open |this |link?"},
      {"en", "x\u0303y z", "x\u0303y |z"},                     // a mark stays with its letter
      {"ar", "العب الآن", "العب |الآن"},
      {"ja", "ゲームを始める。", "ゲー|ム|を|始|め|る。"},         // no break before ー or 。
      {"zh-Hans", "开始游戏！", "开|始|游|戏！"},
      {"ko", "게임 시작", "게임 |시작"},                        // Korean breaks at spaces
      {"th", "เปิดลิงก์นี้ในเบราว์เซอร์ไหม?", "เปิด|ลิงก์|นี้|ใน|เบราว์เซอร์|ไหม?"},  // dictionary words
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.text, c.language), c.marked) << c.language;
}

TEST(LineBreaksTest, EdgesAreNeverBreaks) {
  for (const char* text : {"", "a", "ab cd", "ไหม"}) {
    const std::u32string t = DecodeUtf8(text);
    const std::vector<bool> breaks = LineBreakOpportunities(t, "th");
    // One flag for each gap, including both ends: "ab cd" has 5 characters and 6 flags. Empty text
    // has a single flag, which is both front and back.
    ASSERT_EQ(breaks.size(), t.size() + 1);
    EXPECT_FALSE(breaks.front());
    EXPECT_FALSE(breaks.back());
  }
}

TEST(LineBreaksTest, AnUnknownLanguageUsesTheRootRules) {
  // A malformed tag must not fail or disable breaking; spaces and Han characters still give
  // breaks.
  EXPECT_EQ(Marked("Play now 开始", "not a tag!"), "Play |now |开|始");
  EXPECT_EQ(Marked("Play now", ""), "Play |now");
}

}  // namespace
}  // namespace qe
