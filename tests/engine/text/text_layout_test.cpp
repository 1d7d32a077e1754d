#include "engine/text/text_layout.h"

#include "engine/text/font_library.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qe {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_fonts = std::make_unique<FontLibrary>(FontLibrary::DefaultFolder()); }
  static void TearDownTestSuite() { s_fonts.reset(); }

  /// The text of each line of `utf8` wrapped at `width` pixels (pieces of a left-to-right line joined).
  static std::vector<std::string> Lines(const char* utf8, const char* language, int width) {
    TextStyle style;
    style.pixelSize = 32;
    style.language = language;
    style.wrapWidth = width;
    std::vector<std::string> lines;
    for (const TextLine& line : LayoutText(*s_fonts, utf8, style).lines) {
      std::string text;
      for (const TextPiece& piece : line.pieces) text += piece.utf8;
      lines.push_back(text);
    }
    return lines;
  }

  /// The width of `utf8` laid out on one line.
  static int Width(const std::string& utf8) {
    TextStyle style;
    style.pixelSize = 32;
    style.language = "en";
    const TextLayout layout = LayoutText(*s_fonts, utf8, style);
    return layout.lines.empty() ? 0 : layout.lines[0].width;
  }

  static std::unique_ptr<FontLibrary> s_fonts;
};

std::unique_ptr<FontLibrary> TextLayoutTest::s_fonts;

// At every width from a few characters to the whole sentence, each wrapped line holds
// whole words: Thai has no spaces, so the words come from the dictionary.
TEST_F(TextLayoutTest, ThaiWrapsBetweenWordsAtEveryWidth) {
  const char* text = "เปิดลิงก์นี้ในเบราว์เซอร์ไหม?";
  const std::vector<std::string> words = {"เปิด", "ลิงก์", "นี้", "ใน", "เบราว์เซอร์", "ไหม?"};
  for (int width = 200; width <= 480; width += 10) {
    const std::vector<std::string> lines = Lines(text, "th", width);
    ASSERT_FALSE(lines.empty());
    std::size_t word = 0;
    for (const std::string& line : lines) {
      std::string joined;
      while (word < words.size() && joined.size() < line.size()) joined += words[word++];
      EXPECT_EQ(joined, line) << "width " << width;
    }
    EXPECT_EQ(word, words.size()) << "width " << width;
  }
}

TEST_F(TextLayoutTest, OtherScriptsStillWrap) {
  struct Case {
    const char* language;
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"en", "Open this link?", 160, {"Open this", "link?"}},
      {"ja", "ゲームを始める", 120, {"ゲーム", "を始め", "る"}},
      {"ar", "العب الآن", 90, {"العب", "الآن"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.language, c.width), c.lines) << c.text;
}

// A line exactly as wide as its box fits; one pixel less and its last word moves down.
TEST_F(TextLayoutTest, ALineAsWideAsItsBoxFits) {
  const int width = Width("Open this");
  ASSERT_GT(width, 0);
  EXPECT_EQ(Lines("Open this link?", "en", width), (std::vector<std::string>{"Open this", "link?"}));
  const std::vector<std::string> narrower = Lines("Open this link?", "en", width - 1);
  ASSERT_FALSE(narrower.empty());
  EXPECT_EQ(narrower[0], "Open");
}

// A word wider than its box is broken between characters: every line as full as the box
// allows, nothing lost, the words around it wrapped as usual. Long words take time in
// proportion to their length (bench_text measures an 80,000-character one).
TEST_F(TextLayoutTest, AWordWiderThanItsBoxIsBrokenWhereItMust) {
  const int box = 300, letter = Width("aa") - Width("a");
  ASSERT_GT(letter, 0);
  for (std::size_t length : {std::size_t{40}, std::size_t{3000}}) {
    SCOPED_TRACE(length);
    const std::string word(length, 'a');
    const std::vector<std::string> lines = Lines(("Go " + word + " now").c_str(), "en", box);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Go");
    std::string joined;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const int w = Width(lines[i]);
      EXPECT_LE(w, box) << lines[i];
      if (i + 1 < lines.size() && lines[i + 1] != "now") {
        EXPECT_GT(w + letter, box) << "line " << i << " could hold one more letter";
      }
      for (char c : lines[i]) {
        if (c != ' ') joined += c;
      }
    }
    EXPECT_EQ(joined, word + "now");
  }
}

}  // namespace
}  // namespace qe
