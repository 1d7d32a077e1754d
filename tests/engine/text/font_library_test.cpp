/*
 * Checks how text finds a font: a language tag or the text itself picks a Han variant, a manifest
 * maps scripts to faces, and scripts without a usable face fall back to Latin. The bundled fonts
 * are tested for coverage, down to each line of the charset file. Damaged setups are built in
 * temporary folders, with a log recorder created before the library so that messages logged while
 * loading are counted too.
 */
#include "engine/text/font_library.h"

#include "engine/core/log.h"
#include "engine/text/missing_glyphs.h"
#include "engine/text/text_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace qe {
namespace {

/// Collects console lines while alive.
class LogCapture {
 public:
  // The sink captures this, so the object must stay where it is until the destructor removes the
  // sink.
  LogCapture() {
    SetLogToStderr(false);
    m_token = AddLogSink([this](LogLevel level, std::string_view line) {
      // Info lines are dropped, so the counts cover only the other levels.
      if (level != LogLevel::Info) m_lines.emplace_back(line);
    });
  }
  ~LogCapture() {
    RemoveLogSink(m_token);
    SetLogToStderr(true);
  }
  // Counts matching lines, not matches: a line that holds the needle twice adds one.
  int Count(std::string_view needle) const {
    int n = 0;
    for (const std::string& line : m_lines) n += line.find(needle) != std::string::npos;
    return n;
  }

 private:
  int m_token = 0;
  std::vector<std::string> m_lines;
};

/// A font folder of the test's own, removed afterwards.
class TempFontFolder {
 public:
  // The test name and seed keep folders of different tests apart. A folder left from an earlier
  // run is reused and its fonts.json overwritten. The temporary stream closes at the end of its
  // statement, so the manifest is complete before a library reads it.
  explicit TempFontFolder(const std::string& manifest) {
    m_path = std::filesystem::temp_directory_path() /
             ("qn_fonts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_path);
    std::ofstream(m_path / "fonts.json") << manifest;
  }
  ~TempFontFolder() { std::filesystem::remove_all(m_path); }
  std::string Path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

std::string BundledLatinFont() { return FontLibrary::DefaultFolder() + "/NotoSans-Bold.ttf"; }

TEST(HanVariant, FollowsTheLanguageTag) {
  // The pairs cover either separator, lowercase regions and bare languages. "jav" must give Auto,
  // which shows that the whole subtag is compared and not just its first two letters.
  const std::pair<const char*, HanVariant> cases[] = {
      {"zh-Hans", HanVariant::SimplifiedChinese}, {"zh", HanVariant::SimplifiedChinese},
      {"zh-CN", HanVariant::SimplifiedChinese},   {"zh-Hant", HanVariant::TraditionalChinese},
      {"zh-tw", HanVariant::TraditionalChinese},  {"zh_TW", HanVariant::TraditionalChinese},
      {"zh-HK", HanVariant::TraditionalChinese},  {"ja", HanVariant::Japanese},
      {"ja-JP", HanVariant::Japanese},            {"ko", HanVariant::Korean},
      {"en", HanVariant::Auto},                   {"", HanVariant::Auto},
      {"jav", HanVariant::Auto},
  };
  for (const auto& [tag, variant] : cases) EXPECT_EQ(HanVariantFromLanguage(tag), variant) << tag;

  // Auto decides from the text: kana means Japanese, Hangul means Korean, and Han characters alone
  // give Simplified Chinese. An explicit variant wins even over kana, as the last check shows.
  EXPECT_EQ(ResolveHanVariant(HanVariant::Auto, U"ゲームを始める"), HanVariant::Japanese);
  EXPECT_EQ(ResolveHanVariant(HanVariant::Auto, U"게임 시작"), HanVariant::Korean);
  EXPECT_EQ(ResolveHanVariant(HanVariant::Auto, U"开始游戏"), HanVariant::SimplifiedChinese);
  EXPECT_EQ(ResolveHanVariant(HanVariant::TraditionalChinese, U"ゲーム"), HanVariant::TraditionalChinese);
}

TEST(FontLibrary, BundledManifestGivesEveryScriptItsOwnFont) {
  const FontLibrary fonts(FontLibrary::DefaultFolder());
  const FaceId latin = fonts.FaceFor(Script::Latin, HanVariant::Auto);
  ASSERT_NE(latin, kNoFace);
  std::set<FaceId> faces{latin};
  for (Script script : {Script::Arabic, Script::Bengali, Script::Devanagari, Script::Tamil, Script::Thai}) {
    const FaceId face = fonts.FaceFor(script, HanVariant::Auto);
    // Equality with the Latin face would mean the script fell back instead of loading its own
    // font.
    EXPECT_NE(face, latin) << ScriptName(script);
    faces.insert(face);
  }
  std::set<FaceId> han;
  for (HanVariant v : {HanVariant::SimplifiedChinese, HanVariant::TraditionalChinese, HanVariant::Japanese,
                       HanVariant::Korean}) {
    han.insert(fonts.FaceFor(Script::Han, v));
  }
  // A variant that shared a face with another, or fell back, would shrink the set below four.
  EXPECT_EQ(han.size(), 4u);
  // Kana and Hangul belong to one language each, so the requested variant does not matter: kana
  // with Korean still uses the Japanese face.
  EXPECT_EQ(fonts.FaceFor(Script::Kana, HanVariant::Korean), fonts.FaceFor(Script::Han, HanVariant::Japanese));
  EXPECT_EQ(fonts.FaceFor(Script::Hangul, HanVariant::Auto), fonts.FaceFor(Script::Han, HanVariant::Korean));
  // Latin plus five scripts, with no two sharing a face.
  EXPECT_EQ(faces.size(), 6u);
  // The CJK faces are cut to the charset: a Han character outside it is not there.
  EXPECT_TRUE(fonts.HasGlyph(fonts.FaceFor(Script::Han, HanVariant::Japanese), U'始'));
  EXPECT_FALSE(fonts.HasGlyph(fonts.FaceFor(Script::Han, HanVariant::Japanese), U'龍'));
}

TEST(FontLibrary, MissingFontFallsBackToLatinAndLogsOnce) {
  // One usable font, one path with no file and one file that is not a font. Thai is not listed at
  // all, which makes a third way to lack a font.
  TempFontFolder folder(R"({"latin": ")" + BundledLatinFont() +
                        R"(", "arabic": "missing-arabic.ttf", "devanagari": "broken.ttf"})");
  std::ofstream(folder.Path() + "/broken.ttf") << "not a font at all";
  LogCapture log;
  const FontLibrary fonts(folder.Path());
  const FaceId latin = fonts.FaceFor(Script::Latin, HanVariant::Auto);
  ASSERT_NE(latin, kNoFace);
  EXPECT_EQ(fonts.FaceFor(Script::Arabic, HanVariant::Auto), latin);
  // Asked a second time on purpose: the answer stays the same and the log counts below must stay
  // at 1.
  EXPECT_EQ(fonts.FaceFor(Script::Arabic, HanVariant::Auto), latin);
  EXPECT_EQ(fonts.FaceFor(Script::Devanagari, HanVariant::Auto), latin);  // corrupt file
  // A script the manifest does not list also draws with Latin, and says so once.
  EXPECT_EQ(fonts.FaceFor(Script::Thai, HanVariant::Auto), latin);
  EXPECT_EQ(fonts.FaceFor(Script::Thai, HanVariant::Auto), latin);

  TextRenderer renderer(fonts);
  TextStyle style;
  style.pixelSize = 24;
  EXPECT_FALSE(renderer.Render("العب الآن", style)->Empty());  // Latin .notdef boxes
  EXPECT_FALSE(renderer.Render("खेलें", style)->Empty());
  EXPECT_EQ(log.Count("missing-arabic.ttf"), 1);
  EXPECT_EQ(log.Count("broken.ttf"), 1);
  EXPECT_EQ(log.Count("no font for thai"), 1);
}

TEST(FontLibrary, BrokenOrAbsentManifestLogsAndDrawsNothing) {
  // The first is a syntax error; the second is valid JSON but an array, not the object that maps
  // scripts to files.
  for (const char* manifest : {"{not json", "[1, 2]"}) {
    TempFontFolder folder(manifest);
    // A new recorder for each manifest, so the count of 1 applies to that manifest alone.
    LogCapture log;
    const FontLibrary fonts(folder.Path());
    EXPECT_EQ(fonts.FaceFor(Script::Latin, HanVariant::Auto), kNoFace);
    TextRenderer renderer(fonts);
    // Render still returns an object that can be dereferenced; it is just empty.
    EXPECT_TRUE(renderer.Render("Play", TextStyle{})->Empty());
    EXPECT_EQ(log.Count("fonts.json"), 1) << manifest;
  }
  LogCapture log;
  const FontLibrary fonts("/nonexistent/fonts");
  EXPECT_EQ(fonts.FaceCount(), 0);
  EXPECT_EQ(log.Count("missing"), 1);
}

TEST(MissingGlyphs, EveryCharsetLineIsDrawnInEveryHanVariant) {
  const FontLibrary fonts(FontLibrary::DefaultFolder());
  std::ifstream in(FontLibrary::DefaultFolder() + "/charset.txt");
  ASSERT_TRUE(in) << "charset.txt";
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 can match only at the start, so this is a prefix test. A '#' without a
    // space after it counts as text to draw.
    if (line.rfind("# ", 0) == 0) continue;
    ++lines;
    for (const char* language : {"", "zh-Hans", "zh-Hant", "ja", "ko"}) {
      const std::vector<char32_t> missing = MissingGlyphs(fonts, line, language);
      // Gathers the missing code points, such as " U+9F8D", so a failure names the characters to
      // add.
      std::string list;
      for (char32_t cp : missing) list += fmt::format(" U+{:04X}", static_cast<unsigned>(cp));
      EXPECT_TRUE(missing.empty()) << "[" << language << "] " << line << ":" << list;
    }
  }
  // Without this, a charset file holding nothing but comments would pass with no line checked.
  EXPECT_GT(lines, 0);
}

TEST(MissingGlyphs, ReportsCharactersNoFontDrawsOnce) {
  const FontLibrary fonts(FontLibrary::DefaultFolder());
  // Hebrew has no font; ڤ and 龍 are outside the charset, so outside the subsets.
  EXPECT_EQ(MissingGlyphs(fonts, "Play א ڤ 龍 א", "zh-Hant"), (std::vector<char32_t>{0x05D0, 0x06A4, 0x9F8D}));
  // Neutral characters a script font lacks come from the fallback fonts: the Thai font has no digits.
  EXPECT_TRUE(MissingGlyphs(fonts, "ระดับ 12!", "th").empty());
  EXPECT_TRUE(MissingGlyphs(fonts, "ゲーム。", "ja").empty());
  EXPECT_TRUE(MissingGlyphs(fonts, "\xff").empty());  // U+FFFD is in the Latin font
}

}  // namespace
}  // namespace qe
