/*
 * Draws text in many scripts and checks the pixels and sizes that come back, with no stored
 * reference pictures. One font library is opened for the whole suite, while each test gets its own
 * renderer and so starts with an empty cache. A test builds a TextStyle, hands it to Render or
 * Measure, and boils the image down to numbers with the ink helpers, which read only the alpha
 * channel. Most limits are comparisons between two renderings or a few pixels of slack, so they
 * depend on the fonts in the default folder but not on exact glyph shapes.
 */
#include "engine/text/text_renderer.h"

#include "engine/core/log.h"
#include "engine/text/missing_glyphs.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace qe {
namespace {

struct Box {
  int left = -1, top = -1, right = -1, bottom = -1;  ///< inclusive; -1 when there is no ink
  // Testing one side is enough because Ink sets all four sides together at the first ink pixel.
  bool Empty() const { return left < 0; }
  // Both ends count: rows 3 to 5 give 5 - 3 + 1 = 3.
  int Height() const { return Empty() ? 0 : bottom - top + 1; }
};

/// Bounds of the ink (alpha above a faint threshold) inside columns [x0, x1) and rows [y0, y1).
Box Ink(const Image& image, int x0 = 0, int x1 = -1, int y0 = 0, int y1 = -1) {
  // A negative end means the full size of the image, which is only known here and cannot be a
  // default argument.
  if (x1 < 0) x1 = image.width;
  if (y1 < 0) y1 = image.height;
  Box box;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (image.Pixel(x, y)[3] < 64) continue;
      // The first ink pixel seeds every side. Without this, std::min would keep left and top at -1
      // for good.
      if (box.Empty()) box = Box{x, y, x, y};
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Stricter about blankness than Ink: any alpha above 0 counts, so the faint edge where two letters
// join is not taken for a gap.
bool ColumnHasInk(const Image& image, int x) {
  for (int y = 0; y < image.height; ++y) {
    if (image.Pixel(x, y)[3] > 0) return true;
  }
  return false;
}

// Total alpha in columns [x0, x1), used to compare how much is drawn without matching pixel by
// pixel. x1 may lie past the right edge; it is clamped so that a narrower image can be summed over
// another image's width.
long AlphaSum(const Image& image, int x0, int x1) {
  long sum = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < std::min(x1, image.width); ++x) sum += image.Pixel(x, y)[3];
  }
  return sum;
}

class TextRendererTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object is built, which m_renderer relies on: its initializer
  // dereferences s_fonts.
  static void SetUpTestSuite() { s_fonts = std::make_unique<FontLibrary>(FontLibrary::DefaultFolder()); }
  static void TearDownTestSuite() { s_fonts.reset(); }

  static TextStyle Style(int size, std::string language = {}) {
    TextStyle style;
    style.pixelSize = size;
    style.language = std::move(language);
    return style;
  }

  static std::unique_ptr<FontLibrary> s_fonts;
  TextRenderer m_renderer{*s_fonts};
};

std::unique_ptr<FontLibrary> TextRendererTest::s_fonts;

TEST_F(TextRendererTest, EveryScriptSampleDrawsInkWithoutMissingGlyphs) {
  const std::pair<const char*, const char*> samples[] = {
      {"en", "Play"},        {"fr", "Jouer"},       {"de", "Spielen"},          {"ru", "Жми"},
      {"el", "Παίξε"},       {"ar", "العب الآن"},   {"hi", "खेलें"},            {"bn", "খেলুন"},
      {"ta", "விளையாடு"},    {"th", "เล่นเลย"},     {"zh-Hans", "开始游戏"},    {"zh-Hant", "開始遊戲"},
      {"ja", "ゲームを始める"}, {"ko", "게임 시작"}, {"en", "Lv 12"},           {"vi", "Chơi ngay"},
  };
  for (const auto& [language, text] : samples) {
    // Ink alone would not prove that the font covers the text, because a missing character still
    // draws a box.
    EXPECT_TRUE(MissingGlyphs(*s_fonts, text, language).empty()) << text;
    const auto image = m_renderer.Render(text, Style(32, language));
    ASSERT_FALSE(image->Empty()) << text;
    const Box ink = Ink(*image);
    // Must stop here on failure: an empty box has left and top at -1, and the pixel read below
    // would be out of range.
    ASSERT_FALSE(ink.Empty()) << text;
    EXPECT_GT(ink.right - ink.left, 16) << text;
    EXPECT_GT(ink.Height(), 10) << text;
    // White glyphs: the caller tints them.
    EXPECT_EQ(image->Pixel(ink.left, ink.top)[0], 255);
  }
}

TEST_F(TextRendererTest, ArabicRunsRightToLeftAndJoins) {
  // Alef and lam, the tall first letters of "العب", stand at the right end.
  const auto word = m_renderer.Render("العب", Style(48, "ar"));
  const Box ink = Ink(*word);
  int tallest = -1;
  // Finds the leftmost column that reaches the top row of the whole word. A blank column reports
  // top -1, so it cannot match once the word has ink.
  for (int x = 0; x < word->width && tallest < 0; ++x) {
    if (Ink(*word, x, x + 1).top == ink.top) tallest = x;
  }
  EXPECT_GT(tallest, word->width / 2);

  // Joined letters leave no blank column; the same letters apart do.
  const auto countGaps = [&](const Image& image) {
    const Box box = Ink(image);
    int gaps = 0;
    // Counts only between the first and last ink columns, so side margins are no gaps. With ink in
    // columns 2, 3, 5 and 6, column 4 makes the result 1.
    for (int x = box.left; x <= box.right; ++x) gaps += !ColumnHasInk(image, x);
    return gaps;
  };
  EXPECT_EQ(countGaps(*m_renderer.Render("ببب", Style(48, "ar"))), 0);
  EXPECT_GT(countGaps(*m_renderer.Render("ب ب ب", Style(48, "ar"))), 0);

  // In an Arabic paragraph the Latin word goes to the left of the Arabic one.
  const auto mixed = m_renderer.Render("العب Play", Style(48, "ar"));
  const auto latin = m_renderer.Render("Play", Style(48));
  // Compares the leftmost columns of the mixed line with the Latin word drawn alone, within 5
  // percent: for a sum of 40000 the two may differ by 2000. Arabic letters in that place would
  // give another sum.
  EXPECT_NEAR(AlphaSum(*mixed, 0, latin->width), AlphaSum(*latin, 0, latin->width),
              AlphaSum(*latin, 0, latin->width) / 20);
}

TEST_F(TextRendererTest, ComplexScriptsAreShaped) {
  // No language is set in the style, so the shaping has to follow from the text itself.
  const auto width = [&](const char* text) { return m_renderer.Measure(text, Style(40)).width; };
  // Devanagari: ग् before स becomes a half form, narrower than ग् with a visible virama.
  EXPECT_LT(width("ग्स"), width("ग्") + width("स"));
  // Bengali: ঙ্গ is one conjunct.
  EXPECT_LT(width("ঙ্গ"), width("ঙ্") + width("গ"));
  // Thai: tone mark and vowel above add no width but add ink above.
  EXPECT_LE(width("ที่"), width("ท") + 1);
  const Box withMarks = Ink(*m_renderer.Render("ที่", Style(40)));
  const Box bare = Ink(*m_renderer.Render("ท", Style(40)));
  EXPECT_GT(withMarks.Height(), bare.Height() + 8);
}

TEST_F(TextRendererTest, StackedMarksAreNotCutOff) {
  // SDL_ttf's own surface holds every ink row; ours must hold as many.
  const std::string text = "A\u0303\u0303\u0303g";
  // The reference is drawn with the Latin face at the same 40 pixels as the image under test, so
  // both ink heights are on the same scale.
  TTF_Font* font = s_fonts->Open(s_fonts->FaceFor(Script::Latin, HanVariant::Auto), 40);
  ASSERT_NE(font, nullptr);
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  SDL_Surface* reference = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  ASSERT_NE(reference, nullptr);
  Image expected(reference->w, reference->h);
  for (int y = 0; y < reference->h; ++y) {
    for (int x = 0; x < reference->w; ++x) {
      // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel:
      // with a pitch of 512, row 2 starts at element 2 * 512 / 4 = 256.
      const Uint32 px = static_cast<const Uint32*>(reference->pixels)[y * reference->pitch / 4 + x];
      // Alpha is the only channel copied, since Ink looks at nothing else.
      expected.Pixel(x, y)[3] = static_cast<std::uint8_t>((px & reference->format->Amask) >> reference->format->Ashift);
    }
  }
  // The caller owns the surface; by now its alpha has been copied into expected.
  SDL_FreeSurface(reference);
  const auto image = m_renderer.Render(text, Style(40));
  // The stacked tildes rise above the font's nominal height, so an image of just that height would
  // have cut them.
  EXPECT_GT(image->height, TTF_FontHeight(font));
  // Ink heights are compared, not image heights, so different blank margins do not matter.
  EXPECT_EQ(Ink(*image).Height(), Ink(expected).Height());
}

TEST_F(TextRendererTest, RunsOfDifferentFontsShareTheBaseline) {
  // Latin x and Thai ค both sit on the baseline; with and without marks that make the Latin piece taller.
  for (const char* text : {"xxxxคคคค", "x\u0303\u0303\u0303xxxคคคค"}) {
    const auto image = m_renderer.Render(text, Style(40));
    // The outer quarters of the image stay clear of the place where the two fonts meet: the left
    // one shows Latin letters, the right one Thai.
    const int latinBottom = Ink(*image, 0, image->width / 4).bottom;
    const int thaiBottom = Ink(*image, image->width * 3 / 4, image->width).bottom;
    EXPECT_NEAR(latinBottom, thaiBottom, 2) << text;
  }
}

TEST_F(TextRendererTest, WrapWidthIsHonoured) {
  struct Case {
    const char* language;
    const char* text;
    int wrap;
  };
  const Case cases[] = {
      {"en", "Settings Missions Language Level Continue Unlock Sound Music", 260},
      {"ja", "ゲームを始める設定ミッション言語レベル続けるロック解除", 200},  // no spaces
      {"de", "Einstellungen", 90},                                           // one word wider than the box
      {"ar", "الإعدادات المهام اللغة المستوى متابعة فتح الصوت", 200},
      {"th", "ดำเนินการต่อให้คะแนน", 120},                                   // no spaces, cluster breaks
  };
  for (const Case& c : cases) {
    TextStyle style = Style(32, c.language);
    const TextExtent single = m_renderer.Measure(c.text, style);
    // Guards the case itself: text that already fits would pass the width check without wrapping.
    ASSERT_GT(single.width, c.wrap) << c.text;
    style.wrapWidth = c.wrap;
    const auto image = m_renderer.Render(c.text, style);
    EXPECT_LE(image->width, c.wrap) << c.text;
    // At least two lines, less 4 pixels of rounding: for a single line of 40 the image must be 76
    // or taller.
    EXPECT_GE(image->height, single.height * 2 - 4) << c.text;
    // Nothing is lost: the wrapped lines hold about as much ink width as the single line.
    EXPECT_GE(image->width * (image->height / (single.height - 4)), single.width * 3 / 4) << c.text;
  }
}

TEST_F(TextRendererTest, AlignmentPlacesTheShorterLine) {
  // The long first line sets the image width, which leaves the short second line free room to be
  // placed in.
  const char* text = "WWWWWWWW\nii";
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    TextStyle style = Style(32);
    style.align = align;
    const auto image = m_renderer.Render(text, style);
    // Only the lower half is searched, so the first line does not count.
    const Box second = Ink(*image, 0, image->width, image->height / 2, image->height);
    // For an image 240 wide this centre must be below 60 for left, within 24 of 120 for center,
    // and above 180 for right.
    const int middle = (second.left + second.right) / 2;
    if (align == TextAlign::Left) {
      EXPECT_LT(middle, image->width / 4);
    } else if (align == TextAlign::Center) {
      EXPECT_NEAR(middle, image->width / 2, image->width / 10);
    } else {
      EXPECT_GT(middle, image->width * 3 / 4);
    }
  }
}

TEST_F(TextRendererTest, LineBreaksAndSpacingSetTheHeight) {
  const TextExtent one = m_renderer.Measure("Play", Style(32));
  const TextExtent two = m_renderer.Measure("Play\nPlay", Style(32));
  TextStyle wide = Style(32);
  wide.lineSpacing = 2.0f;
  const TextExtent spaced = m_renderer.Measure("Play\nPlay", wide);
  EXPECT_NEAR(two.height, 2 * one.height, 2);
  // Spacing stretches the step between lines but not the last line itself. With one line at 40 and
  // two at 80, doubled spacing gives 120: 120 - 40 is twice 80 - 40.
  EXPECT_NEAR(spaced.height - one.height, 2 * (two.height - one.height), 2);
  EXPECT_EQ(two.width, one.width);
}

TEST_F(TextRendererTest, MeasureMatchesTheRenderedImage) {
  TextStyle wrapped = Style(28, "ja");
  wrapped.wrapWidth = 150;
  wrapped.align = TextAlign::Center;
  const std::pair<const char*, TextStyle> cases[] = {
      {"Lv 12", Style(30)},
      {"المستوى 12", Style(30, "ar")},
      {"A\u0303\u0303 g\nखेलें", Style(30)},
      {"ゲームを始める 設定 ミッション", wrapped},
  };
  for (const auto& [text, style] : cases) {
    // A new renderer for each case, measured before it renders, so the size cannot come from an
    // image that is already cached.
    TextRenderer fresh(*s_fonts);
    const TextExtent size = fresh.Measure(text, style);
    const auto image = fresh.Render(text, style);
    EXPECT_EQ(size.width, image->width) << text;
    EXPECT_EQ(size.height, image->height) << text;
  }
}

TEST_F(TextRendererTest, CacheReturnsTheSameImageAndDropsTheOldest) {
  // Room for two images, so the third distinct request forces one out. Equal ids mean a cache hit.
  TextRenderer renderer(*s_fonts, 2);
  const auto a = renderer.Render("Play", Style(32));
  EXPECT_EQ(renderer.Render("Play", Style(32))->id, a->id);
  EXPECT_NE(renderer.Render("Play", Style(33))->id, a->id);   // other size
  // A hit also renews the entry, which leaves size 33 as the oldest one when the next text comes
  // in.
  EXPECT_EQ(renderer.Render("Play", Style(32))->id, a->id);   // touched again: most recent
  const auto b = renderer.Render("Jouer", Style(32));          // evicts size 33
  EXPECT_EQ(renderer.CacheSize(), 2u);
  EXPECT_EQ(renderer.Render("Play", Style(32))->id, a->id);
  EXPECT_EQ(renderer.Render("Jouer", Style(32))->id, b->id);
  TextStyle hinted = Style(32, "ja");
  // The language is part of the key even though the text and size are the same.
  EXPECT_NE(renderer.Render("Play", hinted)->id, a->id);       // other font hint
  renderer.ClearCache();
  // Drawing the same text and style again yields a new id, so an id stands for one rendering and
  // not for its content.
  EXPECT_NE(renderer.Render("Play", Style(32))->id, a->id);
}

TEST_F(TextRendererTest, BadInputDrawsWhatItCan) {
  SetLogToStderr(false);
  std::vector<std::string> warnings;
  // The sink writes to a local vector by reference, so it has to be removed before this test
  // returns. The checks in between are EXPECTs, which do not leave the function early.
  const int token = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  EXPECT_TRUE(m_renderer.Render("", Style(32))->Empty());
  EXPECT_EQ(m_renderer.Measure("", Style(32)).width, 0);
  // Invalid UTF-8 shows the replacement character and says so.
  const auto replaced = m_renderer.Render("Lv\xff", Style(32));
  // The byte 0xFF cannot occur in UTF-8. The extra width shows that something was drawn for it
  // instead of it being dropped.
  EXPECT_GT(replaced->width, m_renderer.Render("Lv", Style(32))->width);
  // A character no font has draws the .notdef box.
  const auto hebrew = m_renderer.Render("א", Style(32));
  EXPECT_FALSE(Ink(*hebrew).Empty());
  EXPECT_TRUE(m_renderer.Render("Play", Style(0))->Empty());
  RemoveLogSink(token);
  SetLogToStderr(true);
  const auto mentions = [&](std::string_view needle) {
    return std::count_if(warnings.begin(), warnings.end(),
                         [&](const std::string& line) { return line.find(needle) != std::string::npos; });
  };
  // Exactly one warning for the one bad string: the valid texts around it must not add any.
  EXPECT_EQ(mentions("invalid UTF-8"), 1);
  EXPECT_EQ(mentions("pixel size 0"), 1);
}

}  // namespace
}  // namespace qe
