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

}  // namespace
}  // namespace qe
