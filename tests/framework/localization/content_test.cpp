// The shipped translations: every table has every key, keeps the English placeholders,
// is really translated and is drawn by the bundled fonts; every language has its flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/render/image_loader.h"
#include "engine/text/missing_glyphs.h"
#include "framework/localization/language_extensions.h"
#include "framework/localization/r3.h"

namespace LumoraEngine::Localization::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Points at the source tree and bypasses the content root of LocalizationResources, so these tests
// read the shipped files whatever root is set.
const fs::path kContent = fs::path(QN_SOURCE_DIR) / "content";

// Parsing runs with exceptions off. A missing or malformed file gives a discarded value, so the
// caller's is_object() check fails with a normal test message. The ordered JSON type keeps the
// order of the file, which the key order checks rely on.
Json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

// Splits the registered names at the commas and keeps their order, for example
// "AppName,AppNameSub" into two keys.
std::vector<std::string> StringKeys() {
  std::vector<std::string> keys;
  std::stringstream names{std::string(R3::strings::Names)};
  for (std::string k; std::getline(names, k, ',');) keys.push_back(k);
  return keys;
}

/// The placeholders of a text ("{0}", "{1:D2}"), as a sorted set of their indexes.
std::multiset<std::string> Placeholders(const std::string& text) {
  // Built once, since compiling a regular expression is slow. Group 1 is the index without its
  // format: "{1:D2}" gives "1". Repeats are kept, so a text that uses {0} twice does not match one
  // that uses it once.
  static const std::regex placeholder(R"(\{(\d+)[^{}]*\})");
  std::multiset<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) out.insert((*it)[1]);
  return out;
}

class ContentTest : public ::testing::Test {
 protected:
  // The file name is the enumerator name, so Language::French reads tables/French.json.
  static Json Table(Language language) { return ReadJson(kContent / "localization/tables" / (ToString(language) + ".json")); }
};

// The lists are compared as vectors, so their order counts too: languages in enumerator order,
// string keys in the order of Names.
TEST_F(ContentTest, TheTemplateListsEveryLanguageAndTheRegisteredKeys) {
  const Json manifest = ReadJson(kContent / "localization/KovaLocalization.json");
  ASSERT_TRUE(manifest.is_object());
  std::vector<std::string> languages;
  for (const auto& l : manifest["languages"]) languages.push_back(l.get<std::string>());
  std::vector<std::string> all;
  for (Language l : AllLanguages()) all.push_back(ToString(l));
  EXPECT_EQ(languages, all);
  EXPECT_EQ(manifest["stringKeys"].get<std::vector<std::string>>(), StringKeys());
  EXPECT_EQ(manifest["audioKeys"].get<std::vector<std::string>>(), std::vector<std::string>{"Hello"});
  EXPECT_EQ(manifest["spriteKeys"].get<std::vector<std::string>>(), std::vector<std::string>{"LocalizedSprite"});
}

// Holds each table against the key list and the English texts. A placeholder that is lost or
// renumbered in a translation would drop or swap a value on screen, while a different order within
// the sentence is allowed.
TEST_F(ContentTest, EveryTableHasEveryKeyWithTheEnglishPlaceholders) {
  const std::vector<std::string> keys = StringKeys();
  // Copied by value on purpose: Table returns a temporary, and a reference to its "strings" part
  // would dangle after this line.
  const Json english = Table(Language::English)["strings"];
  for (Language language : AllLanguages()) {
    SCOPED_TRACE(ToString(language));
    const Json table = Table(language);
    ASSERT_TRUE(table.is_object());
    EXPECT_EQ(table["language"], ToString(language));
    const Json& strings = table["strings"];
    std::vector<std::string> tableKeys;
    for (const auto& [k, v] : strings.items()) tableKeys.push_back(k);
    EXPECT_EQ(tableKeys, keys) << "every key once, in the order of the key list";
    int sameAsEnglish = 0;
    for (const std::string& key : keys) {
      // The list comparison above has already reported a missing key. Reading it from a const JSON
      // object would be undefined behaviour, so it is skipped here.
      if (!strings.contains(key)) continue;
      ASSERT_TRUE(strings[key].is_string()) << key;
      const std::string text = strings[key].get<std::string>();
      EXPECT_FALSE(text.empty()) << key;
      EXPECT_EQ(Placeholders(text), Placeholders(english[key].get<std::string>())) << key << ": " << text;
      EXPECT_EQ(text.find_first_of("\t\n"), std::string::npos) << key;
      // English would match itself and AppName may be equal everywhere, so neither counts as an
      // untranslated text.
      if (language != Language::English && key != "AppName" && text == english[key].get<std::string>()) ++sameAsEnglish;
    }
    // A few words are the same in some languages ("Missions", "Level {0}"); a copied
    // table is not.
    EXPECT_LE(sameAsEnglish, 3);
  }
  // Guards the comparison itself: if the pattern found nothing, both sides would be empty sets and
  // every table would pass.
  EXPECT_EQ(Placeholders(english["TxtLevelNum"].get<std::string>()), std::multiset<std::string>{"0"});
  EXPECT_EQ(Placeholders(english["TxtMission6"].get<std::string>()), std::multiset<std::string>{"0"});
}

// Checks the translations and also the native language names, and lists the code points that no
// bundled font can draw.
TEST_F(ContentTest, TheBundledFontsDrawEveryTranslation) {
  const qe::FontLibrary fonts(qe::FontLibrary::DefaultFolder());
  // Stops early when no font was loaded, since the failures below would then say nothing about the
  // translations.
  ASSERT_GT(fonts.FaceCount(), 0);
  const Json names = ReadJson(kContent / "localization/language_names.json");
  for (Language language : AllLanguages()) {
    const std::string code = LanguageExtensions::Code(language);
    std::vector<std::string> texts{names[ToString(language)].get<std::string>()};
    // The table is held in a variable because the loop below refers into it. A temporary would be
    // gone before the first iteration.
    const Json table = Table(language);
    for (const auto& [key, value] : table["strings"].items()) texts.push_back(value.get<std::string>());
    for (const std::string& text : texts) {
      std::string missing;
      // Collects all missing characters of a text into one message, with at least four hex digits
      // each, such as " U+95DC".
      for (char32_t cp : qe::MissingGlyphs(fonts, text, code)) missing += fmt::format(" U+{:04X}", static_cast<unsigned>(cp));
      EXPECT_EQ(missing, "") << ToString(language) << ": " << text;
    }
  }
}

TEST_F(ContentTest, EveryLanguageHasASmallFlagPicture) {
  for (Language language : AllLanguages()) {
    std::string name = ToString(language);
    // "ChineseTW" becomes "chinesetw_flag.png". The cast to unsigned char is required because
    // std::tolower is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const fs::path path = kContent / "flags" / (name + "_flag.png");
    SCOPED_TRACE(path.string());
    const std::optional<qe::Image> flag = qe::LoadImageFile(path.string());
    ASSERT_TRUE(flag.has_value());
    EXPECT_EQ(flag->width, 96);
    EXPECT_EQ(flag->height, 64);
    // The limit is 16 KiB, that is 16384 bytes, and the file must be smaller than that.
    EXPECT_LT(fs::file_size(path), 16u * 1024);
  }
}

// The paths in the tables are relative to the content folder. Both sections are optional, so a
// language without clips or sprites is skipped.
TEST_F(ContentTest, ClipsAndSpritesNamedByTheTablesExist) {
  int clips = 0, sprites = 0;
  for (Language language : AllLanguages()) {
    const Json table = Table(language);
    for (const char* section : {"audio", "sprites"}) {
      if (!table.contains(section)) continue;
      for (const auto& [key, path] : table[section].items()) {
        EXPECT_TRUE(fs::is_regular_file(kContent / path.get<std::string>())) << ToString(language) << " " << key;
        (std::string(section) == "audio" ? clips : sprites)++;
      }
    }
  }
  // Without these minimums the test would also pass if no table had an audio or sprites section at
  // all.
  EXPECT_GE(clips, 2);
  EXPECT_GE(sprites, 2);
}

}  // namespace
}  // namespace LumoraEngine::Localization::testing
