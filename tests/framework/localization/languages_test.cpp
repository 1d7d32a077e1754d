// Languages, locales and per-language tables.
#include <gtest/gtest.h>

#include "framework/localization/language_extensions.h"
#include "framework/localization/language_names.h"
#include "framework/localization/localized_language.h"
#include "tests/framework/localization/localization_fixture.h"

namespace LumoraEngine::Localization::testing {
namespace {

// Pins the number, name and code of every language. Names are used as file names and stored values
// and codes reach the text components, so a change here affects more than the enum.
TEST(LanguageTest, EveryLanguageHasItsLocaleAndCode) {
  struct Case {
    Language language;
    int value;
    const char* name;
    const char* code;
  };
  // Two rows are easy to "correct" by mistake: Indonesian has the code "in", and ChineseTW has a
  // lower-case code with a hyphen, "zh-tw".
  const Case cases[] = {
      {Language::English, 0, "English", "en"},       {Language::French, 1, "French", "fr"},
      {Language::Spanish, 2, "Spanish", "es"},       {Language::Italian, 3, "Italian", "it"},
      {Language::German, 4, "German", "de"},         {Language::Korean, 5, "Korean", "ko"},
      {Language::Chinese, 6, "Chinese", "zh"},       {Language::Japanese, 7, "Japanese", "ja"},
      {Language::Russian, 8, "Russian", "ru"},       {Language::Portuguese, 9, "Portuguese", "pt"},
      {Language::Polish, 10, "Polish", "pl"},        {Language::Bengali, 11, "Bengali", "bn"},
      {Language::Bosnian, 12, "Bosnian", "bs"},      {Language::Catalan, 13, "Catalan", "ca"},
      {Language::Czech, 14, "Czech", "cs"},          {Language::Welsh, 15, "Welsh", "cy"},
      {Language::Danish, 16, "Danish", "da"},        {Language::Finnish, 17, "Finnish", "fi"},
      {Language::Hindi, 18, "Hindi", "hi"},          {Language::Croatian, 19, "Croatian", "hr"},
      {Language::Hungarian, 20, "Hungarian", "hu"},  {Language::Indonesian, 21, "Indonesian", "in"},
      {Language::Dutch, 22, "Dutch", "nl"},          {Language::Slovak, 23, "Slovak", "sk"},
      {Language::Albanian, 24, "Albanian", "sq"},    {Language::Serbian, 25, "Serbian", "sr"},
      {Language::Swedish, 26, "Swedish", "sv"},      {Language::Swahili, 27, "Swahili", "sw"},
      {Language::Tamil, 28, "Tamil", "ta"},          {Language::Thai, 29, "Thai", "th"},
      {Language::Turkish, 30, "Turkish", "tr"},      {Language::Vietnamese, 31, "Vietnamese", "vi"},
      {Language::Arabic, 32, "Arabic", "ar"},        {Language::ChineseTW, 33, "ChineseTW", "zh-tw"},
  };
  // A new enumerator raises kLanguageCount, so this fails until a row is added for it.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kLanguageCount));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(static_cast<int>(c.language), c.value);
    EXPECT_EQ(ToString(c.language), c.name);
    // Together with the line above this is a round trip: a language written as its name is read
    // back as the same value.
    EXPECT_EQ(ParseLanguage(c.name), c.language);
    // An assertion, because the following lines dereference the locale.
    ASSERT_NE(LanguageExtensions::ToLocale(c.language), nullptr);
    EXPECT_EQ(LanguageExtensions::ToLocale(c.language)->Name(), c.name);
    EXPECT_EQ(LanguageExtensions::Code(c.language), c.code);
    EXPECT_EQ(LanguageExtensions::ToLocale(c.language)->Country(), "");
  }
  // A value outside the enum is written as its number instead of failing, so such a result is not
  // a language name.
  EXPECT_EQ(ToString(static_cast<Language>(40)), "40");
}

// Ignoring case is the one relaxation on offer. Nothing is trimmed and no alias is accepted, so
// "English " with a space and "ChineseSimplified" both give no language.
TEST(LanguageTest, ParsingIsExactUnlessAskedToIgnoreCase) {
  EXPECT_EQ(ParseLanguage("chinesetw"), std::nullopt);
  EXPECT_EQ(ParseLanguage("chinesetw", true), Language::ChineseTW);
  EXPECT_EQ(ParseLanguage("FRENCH", true), Language::French);
  EXPECT_EQ(ParseLanguage("ChineseSimplified", true), std::nullopt);
  EXPECT_EQ(ParseLanguage(""), std::nullopt);
  EXPECT_EQ(ParseLanguage("English "), std::nullopt);
}

// The locale list has an order of its own: English is language 0 but stands at index 7. An index
// into this list must not be used as a Language value, or the other way round.
TEST(LocaleTest, AllLocalesInDeclarationOrderAndANewListEachRead) {
  std::vector<Locale*> all = Locale::AllLocales();
  ASSERT_EQ(all.size(), 34u);
  EXPECT_EQ(all.front()->Name(), "Bengali");
  EXPECT_EQ(all[7]->Name(), "English");
  EXPECT_EQ(all[31]->Name(), "Chinese");
  EXPECT_EQ(all[32]->Name(), "Arabic");
  EXPECT_EQ(all.back()->Name(), "ChineseTW");
  // Through Chinese the order is that of the codes.
  for (std::size_t i = 1; i < 32; ++i) EXPECT_LT(all[i - 1]->LanguageCode(), all[i]->LanguageCode()) << i;
  // The list is returned by value, so emptying this copy leaves the next call with all 34 locales.
  all.clear();
  EXPECT_EQ(Locale::AllLocales().size(), 34u);
}

// The lookup returns the address of the shared locale object, or null for an unknown name, a
// different case or an empty name.
TEST(LocaleTest, WithNameIsExactAndInformationsEndsWithTheEmptyCountry) {
  EXPECT_EQ(Locale::WithName("Indonesian"), &Locale::Indonesian);
  EXPECT_EQ(Locale::WithName("indonesian"), nullptr);
  EXPECT_EQ(Locale::WithName("Klingon"), nullptr);
  EXPECT_EQ(Locale::WithName(""), nullptr);
  // The separators stay even when the country is empty, which is why the text ends with a colon
  // and a space.
  EXPECT_EQ(Locale::English.Informations(), "English : en : ");
  EXPECT_EQ(Locale::ChineseTW.ToString(), "ChineseTW");
  const Locale custom("Test", "tt", "TT");
  EXPECT_EQ(custom.Informations(), "Test : tt : TT");
}

// Repeated keys are allowed in a table. Reading and writing both act on the first match, so the
// second "A" is kept but stays hidden.
TEST(LocalizedLanguageTest, SetAndGetKeepOrderAndTakeTheFirstOfRepeatedKeys) {
  LocalizedLanguage table({StringKV("A", "first"), StringKV("B", "b"), StringKV("A", "second")});
  EXPECT_EQ(table.GetString("A"), "first");
  EXPECT_EQ(table.GetString("a"), std::nullopt) << "keys are case-sensitive";
  EXPECT_EQ(table.GetString("C"), std::nullopt);

  // Changes entry 0 and leaves entry 2 alone; the size remains 3. An unknown key such as "C" is
  // appended at the end.
  table.SetString("A", "changed");
  ASSERT_EQ(table.LocalizedStrings().size(), 3u) << "an existing key changes in place";
  EXPECT_EQ(table.LocalizedStrings()[0].Value(), "changed");
  EXPECT_EQ(table.LocalizedStrings()[2].Value(), "second");
  table.SetString("C", "c");
  ASSERT_EQ(table.LocalizedStrings().size(), 4u);
  EXPECT_EQ(table.LocalizedStrings().back().Key(), "C");

  auto sprite = std::make_shared<const qe::Image>(2, 2);
  table.SetSprite("S", sprite);
  // Null is stored as the value of the existing entry and does not remove it. GetSprite therefore
  // returns null both for this key and for one that is absent.
  table.SetSprite("S", nullptr);
  EXPECT_EQ(table.LocalizedSprites().size(), 1u);
  EXPECT_EQ(table.GetSprite("S"), nullptr);
  EXPECT_EQ(table.GetAudio("Hello"), nullptr);
  EXPECT_TRUE(table.LocalizedAudio().empty());
}

// Name and code are derived from the language on request unless they were set by hand, and the two
// treat an empty value differently.
TEST(LocalizedLanguageTest, NameAndCodeCaches) {
  LocalizedLanguage table;
  table.SetLanguage(Language::ChineseTW);
  EXPECT_EQ(table.LanguageCode(), "zh-tw");
  EXPECT_EQ(table.LanguageName(), "ChineseTW");
  EXPECT_EQ(table.ToString(), "ChineseTW");

  LocalizedLanguage authored;
  // Both values are set before the language, which shows that SetLanguage does not overwrite them:
  // the code stays empty, while the name is worked out again as "French".
  authored.SetLanguageCode("");  // an empty cached code is an answer
  authored.SetLanguageName("");  // an empty name is recomputed
  authored.SetLanguage(Language::French);
  EXPECT_EQ(authored.LanguageCode(), "");
  EXPECT_EQ(authored.LanguageName(), "French");
  authored.SetLanguageName("Français");
  EXPECT_EQ(authored.LanguageName(), "Français");
}

// Each call advances one step out of the given total: 1/4, 2/4 and 3/4 are shown, and the fourth
// call ends the run by setting the progress to 0 and clearing the flag.
TEST(LocalizedLanguageTest, TranslationProgressRunsToItsEndWithoutResettingTheStep) {
  LocalizedLanguage table;
  table.isBeingAutoTranslated = true;
  const float expected[] = {0.25f, 0.5f, 0.75f, 0.f};
  for (float e : expected) {
    table.UpdateTranslationProgress(4);
    EXPECT_FLOAT_EQ(table.translationProgress, e);
  }
  EXPECT_FALSE(table.isBeingAutoTranslated);
  // The step is left at 4. Turning the flag on again does not start a new run, so the next call
  // finishes at once.
  EXPECT_EQ(table.TranslationStep(), 4);
  table.isBeingAutoTranslated = true;
  table.UpdateTranslationProgress(4);  // past the end: stays finished
  EXPECT_FLOAT_EQ(table.translationProgress, 0.f);
  EXPECT_FALSE(table.isBeingAutoTranslated);
}

using FlagPictureTest = LocalizationTest;

// Setting the language also loads the flag picture from the content root, as "flags/" plus the
// lower-cased name plus "_flag.png".
TEST_F(FlagPictureTest, SettingTheLanguageLoadsTheLowerCasedFlagPath) {
  CopyShipped("flags/chinesetw_flag.png", "flags/chinesetw_flag.png");
  LocalizedLanguage table;
  table.SetLanguage(Language::ChineseTW);
  ASSERT_NE(table.Flag(), nullptr);
  EXPECT_EQ(table.Flag()->width, 96);
  EXPECT_EQ(table.Flag()->height, 64);

  // Drops earlier log lines, so the check below speaks about the missing Welsh flag alone.
  lines.clear();
  LocalizedLanguage missing;
  missing.SetLanguage(Language::Welsh);  // no picture in this content folder
  EXPECT_EQ(missing.Flag(), nullptr);
  EXPECT_EQ(missing.GetLanguage(), Language::Welsh);
  EXPECT_TRUE(lines.empty()) << "a missing flag is no error";
}

TEST_F(FlagPictureTest, NativeNamesComeFromContent) {
  UseShippedContent();
  EXPECT_EQ(NativeLanguageName(Language::French), "Français");
  EXPECT_EQ(NativeLanguageName(Language::ChineseTW), "繁體中文");
  // Goes back to the test's own folder, which has no name list. The answer changes at once, so the
  // names follow the current root.
  LocalizationResources::SetRoot(root.string());  // no list here: the enumerator names
  EXPECT_EQ(NativeLanguageName(Language::French), "French");
}

}  // namespace
}  // namespace LumoraEngine::Localization::testing
