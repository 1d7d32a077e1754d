// The localization manager: locating and creating it, language changes, lookups,
// formatting, failures and the authoring operations.
#include <gtest/gtest.h>

#include "engine/store/kv_store.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/localized_string.h"
#include "tests/framework/localization/localization_fixture.h"

namespace LumoraEngine::Localization::testing {
namespace {

// The key under which the manager persists the chosen language, as the enumerator's name. It must
// match the manager's own key: with a different one, the HasKey check below would pass without
// testing anything.
constexpr const char* kAppLanguageKey = "___APPLICATION_LANGUAGE___";

using ManagerTest = LocalizationTest;

// GetValueOf is the first call that needs a manager, so creation, template load, language choice
// and the stored preference are all seen as its side effects. The two checks before it hold only
// until that call.
TEST_F(ManagerTest, FirstLookupCreatesTheManagerFromTheTemplateAndSelectsEnglish) {
  WriteSmallTemplate();
  EXPECT_TRUE(KovaLocalization::IsMissingInScene());
  EXPECT_FALSE(store.HasKey(kAppLanguageKey));

  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "Close");
  EXPECT_EQ(store.GetString(kAppLanguageKey), "English");
  EXPECT_TRUE(KovaLocalization::IsInitialized());
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::English);
  // Searching the engine, not asking Instance(), counts the managers that really exist, so an
  // extra one made by a lookup would show up here and in the repeat below.
  const auto managers = engine.FindObjectsOfType<KovaLocalization>();
  ASSERT_EQ(managers.size(), 1u);
  KovaLocalization& m = *managers.front();
  EXPECT_EQ(m.gameObject().name(), "KovaLocalization (Singleton)");
  // These counts and keys mirror what WriteSmallTemplate writes; a language or key added there has
  // to be followed here.
  EXPECT_EQ(m.LanguageCount(), 2);
  EXPECT_EQ(m.LoadSceneDelay(), 2);
  EXPECT_EQ(m.StringKeys().size(), 5u);
  EXPECT_EQ(m.AudioKeys(), std::vector<std::string>{"Hello"});
  EXPECT_NE(KovaLocalization::GetAudio("Hello"), nullptr);
  EXPECT_NE(KovaLocalization::GetSprite("LocalizedSprite"), nullptr);

  // Later lookups use the same manager.
  EXPECT_EQ(KovaLocalization::GetValueOf("AppName"), "Quennel");
  EXPECT_EQ(engine.FindObjectsOfType<KovaLocalization>().size(), 1u);
}

TEST_F(ManagerTest, ChangeLanguageSwitchesPersistsAndNotifiesAfterTheComponents) {
  WriteSmallTemplate();
  qe::GameObject& canvas = qe::CreateCanvas(engine, "Canvas", {1080, 1920});
  qe::UIText& text = qe::CreateText("Close", canvas, qe::UIPlacement::Stretch(), "authored", 40, {1, 1, 1, 1});
  text.gameObject().AddComponent<LocalizedString>().SetKey("BtnClose");
  // The component replaces the authored text within this frame. The assertion pins the starting
  // point, so that "Fermer" later is a real change from "Close".
  Frames(1);
  ASSERT_EQ(text.text, "Close");

  std::vector<std::string> seen;
  // The handler records what the text shows at the moment of the event. Raised too early it would
  // record "Close", and raised twice it would leave two entries, so the single comparison below
  // checks both order and count.
  KovaLocalization::onLanguageChanged.Subscribe([&] { seen.push_back(text.text); });
  EXPECT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_EQ(seen, std::vector<std::string>{"Fermer"}) << "raised once, after the texts changed";
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "Fermer");
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::French);
  EXPECT_EQ(store.GetString(kAppLanguageKey), "French");
}

// French is selected first so that the two possible outcomes differ: "Close" means the default was
// chosen again, "Fermer" would mean the previous table was kept. Japanese fails because the small
// template has only English and French.
TEST_F(ManagerTest, AFailedChangeClearsTheTableAndTheNextLookupFallsBackToTheDefault) {
  WriteSmallTemplate();
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  int notices = 0;
  // Subscribed after the successful change to French, so the counter covers the failed change
  // alone.
  KovaLocalization::onLanguageChanged.Subscribe([&] { ++notices; });

  EXPECT_FALSE(KovaLocalization::ChangeLanguage(Language::Japanese));
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(store.GetString(kAppLanguageKey), "French") << "only successful changes are stored";
  // A failed change leaves no current table at all. The next lookup finds none and selects the
  // default language, which is why CurrentLanguage is English again afterwards.
  EXPECT_EQ(KovaLocalization::Instance().CurrentLocalizedLanguage(), nullptr);
  EXPECT_TRUE(KovaLocalization::IsInitialized()) << "never cleared once set";

  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "Close") << "the default, not the previous language";
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::English);
}

TEST_F(ManagerTest, AChangeOrAnInitializationQueryBeforeAnyLookupDoesNotLeaveAnEmptyManager) {
  WriteSmallTemplate();
  // The order matters: if IsInitialized created a manager, the IsMissingInScene check after it
  // would fail.
  EXPECT_FALSE(KovaLocalization::IsInitialized());
  EXPECT_TRUE(KovaLocalization::IsMissingInScene()) << "asking creates nothing";
  // The language menu switches at launch, before anything was looked up.
  EXPECT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "Fermer");
  EXPECT_EQ(engine.FindObjectsOfType<KovaLocalization>().size(), 1u);
  // Two languages show that the manager made by ChangeLanguage was loaded from the template and is
  // not a bare component that later lookups would find empty.
  EXPECT_EQ(KovaLocalization::Instance().LanguageCount(), 2);
}

TEST_F(ManagerTest, TheStoredDefaultLanguageIsUsedAndABadOneFallsBackToEnglish) {
  WriteSmallTemplate();
  // Set before the first lookup, because that lookup creates the manager and selects the default
  // language.
  store.SetString(KovaLocalization::DefaultLanguagePreferenceKey, "French");
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "Fermer");

  // The manager already exists here, yet DefaultLanguage() sees the new value, so the preference
  // is not fixed at creation. Names are matched with their case: "French" is accepted, "french" is
  // logged and replaced by English.
  store.SetString(KovaLocalization::DefaultLanguagePreferenceKey, "french");  // names no enumerator
  EXPECT_EQ(KovaLocalization::Instance().DefaultLanguage(), Language::English);
  EXPECT_EQ(CountLines("\"french\" is no language"), 1);
}

TEST_F(ManagerTest, KeysAreExactAndAManagerPlacedInTheSceneIsUsedAsIs) {
  // No template in this content folder: the scene's manager is the one.
  qe::GameObject& holder = engine.CreateGameObject("Localization");
  KovaLocalization& placed = holder.AddComponent<KovaLocalization>();
  // The table gets no SetLanguage call and counts as English, so the default selection finds it.
  // "Key" is there twice on purpose: a lookup answers with the first entry.
  auto english = std::make_shared<LocalizedLanguage>(
      std::vector<StringKV>{StringKV("Key", "first"), StringKV("Key", "second"), StringKV("Empty", "")});
  placed.AddLanguage(english);

  EXPECT_EQ(KovaLocalization::GetValueOf("Key"), "first");
  EXPECT_EQ(KovaLocalization::GetValueOf("key"), std::nullopt);
  EXPECT_EQ(KovaLocalization::GetValueOf("KEY"), std::nullopt);
  // A key with an empty text answers "", while an unknown key answers nullopt, so callers can tell
  // an intentionally blank text from a missing one.
  EXPECT_EQ(KovaLocalization::GetValueOf("Empty"), "");
  EXPECT_EQ(KovaLocalization::GetValueOf("Missing"), std::nullopt);
  EXPECT_EQ(&KovaLocalization::Instance(), &placed);
}

TEST_F(ManagerTest, FormattedValuesAndTheirNullCases) {
  WriteSmallTemplate();
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("TxtLevelNum", 12), "Level 12");
  // The empty vector supplies no argument for {0}. The text comes back unformatted instead of
  // failing or losing its placeholder.
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("TxtLevelNum", std::vector<Utils::FormatArg>{}), "Level {0}")
      << "too few arguments: shown as written";
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("Missing", 12), std::nullopt);
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("Empty", 12), std::nullopt) << "null, not the empty string";
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  // The number is written without a group separator, and the format comes from the table that is
  // current at the time of the call.
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("TxtLevelNum", 1200), "Niveau 1200");
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("TxtLevelNum", "x", 2), "Niveau x") << "extra arguments are unused";
}

TEST_F(ManagerTest, AMalformedTranslationIsLoggedAndShownRaw) {
  WriteSmallTemplate();
  // Drops earlier log lines so that the count below covers this lookup, including the creation of
  // the manager inside it. The level check then needs the warning to be the last line logged.
  lines.clear();
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("Broken", 12), "Level {0");
  EXPECT_EQ(CountLines("\"Broken\" is not a valid format"), 1);
  EXPECT_EQ(levels.back(), qe::LogLevel::Warning);
  // A table with other broken placeholders, in code.
  auto& m = KovaLocalization::Instance();
  // SetString edits the live table, so the next lookup sees the entry without a reload or a
  // language change. The three texts cover a lone closing brace, escaped braces and an index that
  // is not a number.
  m.LocalizedLanguages().front()->SetString("Odd", "a } b");
  m.LocalizedLanguages().front()->SetString("Braces", "{{0}} = {0}");
  m.LocalizedLanguages().front()->SetString("Index", "{x}");
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("Odd", 1), "a } b");
  // Doubled braces stand for literal ones, so "{{0}}" becomes "{0}" and only the single "{0}"
  // takes the 7.
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("Braces", 7), "{0} = 7");
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("Index", 7), "{x}");
}

// With nothing to load, each lookup answers with its own null form: nullopt for strings, nullptr
// for audio and sprites. CurrentLanguage still names English, so a caller cannot take it as proof
// that a table is loaded; IsInitialized stays false because no change succeeded.
TEST_F(ManagerTest, NoTemplateMeansNullLookupsEnglishAndTheTemplateMessage) {
  EnableFrameworkLog();
  EXPECT_FALSE(KovaLocalization::LoadIfNotInScene());
  EXPECT_EQ(CountLines("There is no stored template of KovaLocalization"), 1);
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), std::nullopt);
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("TxtLevelNum", 1), std::nullopt);
  EXPECT_EQ(KovaLocalization::GetAudio("Hello"), nullptr);
  EXPECT_EQ(KovaLocalization::GetSprite("LocalizedSprite"), nullptr);
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::English);
  EXPECT_FALSE(KovaLocalization::ChangeLanguage(Language::English));
  EXPECT_FALSE(KovaLocalization::IsInitialized());
}

TEST_F(ManagerTest, BrokenTemplatesAreReportedAndTheGameGoesOn) {
  EnableFrameworkLog();
  // This is valid JSON with an empty language list, so it is reported as a setup problem, not as a
  // missing template or a parse error.
  Write("localization/KovaLocalization.json", R"({ "languages": [] })");
  EXPECT_FALSE(KovaLocalization::LoadIfNotInScene());
  EXPECT_EQ(CountLines("KovaLocalization is not Setup ! "), 1);
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), std::nullopt);
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::English);
}

TEST_F(ManagerTest, ADefaultLanguageWithoutATableIsReported) {
  EnableFrameworkLog();
  WriteSmallTemplate();
  // "German" is a real enumerator, so unlike a misspelled name it is not replaced by English. The
  // selection then fails because the small template has no German table.
  store.SetString(KovaLocalization::DefaultLanguagePreferenceKey, "German");
  EXPECT_FALSE(KovaLocalization::LoadIfNotInScene());
  EXPECT_EQ(CountLines("German language is not register in KovaLocalization !"), 1);
  // The manager exists now; lookups find no current table and answer null.
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), std::nullopt);
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::English);
  // Only the selection failed; the tables themselves were loaded, so an explicit change to a
  // language that has one brings the lookups back.
  EXPECT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "Fermer");
}

TEST_F(ManagerTest, MalformedTablesAndEntriesAreLeftOutWithALogLine) {
  // Each listed language has a different fault, and the delay has the wrong type. A fault costs no
  // more than the entry or table it sits in, so "A" can still be looked up.
  Write("localization/KovaLocalization.json",
        R"({ "languages": ["English", "French", "German", "Korean"], "loadSceneDelay": "soon" })");
  // The table itself is usable: the repeated key keeps its first value, the number under "N" is
  // left out because it is no string, and the sprite names a picture that does not exist.
  Write("localization/tables/English.json", R"({ "language": "English",
    "strings": { "A": "a", "Twice": "first", "N": 5, "Twice": "second" },
    "sprites": { "S": "localization/sprites/none.png" } })");
  // French is cut off in the middle of a string and fails to parse, while German parses but names
  // a language that is no enumerator. They take different paths and log different lines.
  Write("localization/tables/French.json", R"({ "language": "French", "strings": { "A": "a )");
  Write("localization/tables/German.json", R"({ "language": "Deutsch", "strings": {} })");
  // Korean has no file at all.
  EXPECT_EQ(KovaLocalization::GetValueOf("A"), "a");
  EXPECT_EQ(KovaLocalization::GetValueOf("Twice"), "first");
  EXPECT_EQ(KovaLocalization::GetValueOf("N"), std::nullopt);
  EXPECT_EQ(KovaLocalization::Instance().LanguageCount(), 1);
  // A delay that is not a number does not fail the template; the manager keeps 3, where the small
  // template sets 2.
  EXPECT_EQ(KovaLocalization::Instance().LoadSceneDelay(), 3);
  EXPECT_EQ(CountLines("repeats the strings key \"Twice\""), 1);
  EXPECT_EQ(CountLines("\"N\""), 1);
  EXPECT_EQ(CountLines("French.json is not valid JSON"), 1);
  EXPECT_EQ(CountLines("German.json names no language"), 1);
  EXPECT_EQ(CountLines("Korean.json cannot be read"), 1);
  EXPECT_EQ(CountLines("none.png"), 1);
}

TEST_F(ManagerTest, TableNamesThatAreNotPlainFileNamesAreRefused) {
  // A table outside the tables folder, reachable by "../" if names were joined unchecked.
  Write("localization/outside.json", R"({ "language": "French", "strings": { "A": "dehors" } })");
  // Five of the six names are refused: a climb out of the folder, a bare "..", a subfolder, a
  // drive prefix and an empty name. Only "English" is left, hence the language count of 1.
  Write("localization/KovaLocalization.json",
        R"({ "languages": ["English", "../outside", "..", "sub/English", "C:English", ""] })");
  Write("localization/tables/English.json", R"({ "language": "English", "strings": { "A": "a" } })");
  EXPECT_EQ(KovaLocalization::GetValueOf("A"), "a");
  EXPECT_EQ(KovaLocalization::Instance().LanguageCount(), 1);
  EXPECT_EQ(CountLines("is not a plain file name"), 5);
  // French exists only in the outside file, so a successful change here would mean that file had
  // been read.
  EXPECT_FALSE(KovaLocalization::ChangeLanguage(Language::French));
}

// Every path the layer reads follows the engine's rule: relative, inside the content
// folder, and a regular file (a device such as /dev/zero would never end).
TEST_F(ManagerTest, ResourcePathsStayInsideTheContentFolder) {
  // The file really exists next to the content folder, so the failures below come from the path
  // rule and not from a missing file.
  const std::filesystem::path outside = root.parent_path() / "quennel-l10n-outside.txt";
  std::ofstream(outside) << "outside";
  Write("inside.txt", "inside");
  EXPECT_EQ(LocalizationResources::LoadText("inside.txt"), "inside");
  // The third path points at a file inside the folder and is refused for being absolute. The last
  // one goes down one level and up two, ending above the root, so a check for a leading ".." alone
  // would not catch it.
  const std::string paths[] = {"/etc/passwd", "/dev/zero", (root / "inside.txt").string(),
                               "../quennel-l10n-outside.txt", "localization/../../quennel-l10n-outside.txt"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(LocalizationResources::LoadText(path));
    EXPECT_EQ(LocalizationResources::LoadTexture(path), nullptr);
    EXPECT_EQ(LocalizationResources::LoadAudio(path), nullptr);
    EXPECT_FALSE(LocalizationResources::FullPath(path));
  }
  std::filesystem::remove(outside);
  lines.clear();

  // Through a table: the entries are left out with a line each and the strings still work;
  // a folder in place of a table or a picture is reported as one.
  Write("localization/KovaLocalization.json", R"({ "languages": ["English", "French"] })");
  Write("localization/tables/English.json", R"({ "language": "English", "strings": { "A": "a" },
    "audio": { "Hello": "../../../../etc/passwd" }, "sprites": { "S": "/dev/zero", "F": "localization/folder" } })");
  // Directories are created under the names where files are expected. The sprite entry says
  // "localization/folder" and the log names "folder.png", so the extension is added during the
  // load.
  std::filesystem::create_directories(root / "localization/tables/French.json");
  std::filesystem::create_directories(root / "localization/folder.png");
  EXPECT_EQ(KovaLocalization::GetValueOf("A"), "a");
  EXPECT_EQ(CountLines("'../../../../etc/passwd' is refused"), 1);
  EXPECT_EQ(CountLines("'/dev/zero' is refused"), 1);
  EXPECT_EQ(CountLines("folder.png': it is a folder"), 1);
  EXPECT_EQ(CountLines("French.json cannot be read: it is a folder"), 1);
  EXPECT_FALSE(KovaLocalization::ChangeLanguage(Language::French));
}

TEST_F(ManagerTest, LoadNextLevelNeedsASceneAndLoadsItAfterTheDelay) {
  EnableFrameworkLog();
  WriteSmallTemplate();
  KovaLocalization::LoadNextLevel();
  EXPECT_EQ(CountLines("There is no specifed scene to load"), 1);

  int built = 0;
  engine.RegisterScene("Next", [&](qe::Engine&) { ++built; });
  KovaLocalization::Instance().SetNextScene(Scene{"", "Next"});
  KovaLocalization::LoadNextLevel();
  Frames(7, 0.25);  // 1.75 s of the 2 s delay
  EXPECT_EQ(built, 0);
  // Three more frames bring the total to 2.5 s, past the delay. A count of exactly 1 also shows
  // that the scene is not built again on the frames after it is due.
  Frames(3, 0.25);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.activeSceneName(), "Next");
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "Close") << "the manager survives the load";
}

TEST_F(ManagerTest, KeysMapAndRanges) {
  KovaLocalization& m = engine.CreateGameObject("m").AddComponent<KovaLocalization>();
  m.SetStringKeys({"A", "B"});
  m.SetSpriteKeys({"S"});
  // Each pair holds a list name and a reference to the manager's own list, in a fixed order.
  // Writing through it changes the manager, so the map must not outlive it.
  KovaLocalization::KeyMap keys = m.Keys();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].first, "strings");
  EXPECT_EQ(keys[1].first, "audios");
  EXPECT_EQ(keys[2].first, "sprites");
  keys[1].second.get().push_back("Hello");  // the live lists
  EXPECT_EQ(m.AudioKeys(), std::vector<std::string>{"Hello"});
  // A range is the number of keys in the list: two strings give 2, and a new manager without keys
  // gives 0.
  EXPECT_EQ(m.GetStringMaxRange(), 2);
  EXPECT_EQ(m.GetAudioMaxRange(), 1);
  EXPECT_EQ(m.GetSpriteMaxRange(), 1);
  EXPECT_EQ(KovaLocalization().GetStringMaxRange(), 0);
}

TEST_F(ManagerTest, ReplaceMergesStringsOnlyAndAppendsNewLanguages) {
  KovaLocalization& m = engine.CreateGameObject("m").AddComponent<KovaLocalization>();
  auto english = std::make_shared<LocalizedLanguage>(std::vector<StringKV>{StringKV("A", "old")});
  auto clip = std::make_shared<qe::AudioClip>(qe::AudioClipInfo{"hello"});
  english->SetAudio("Hello", clip);
  m.AddLanguage(english);
  EXPECT_TRUE(m.HasLanguage(Language::English));
  EXPECT_FALSE(m.HasLanguage(Language::French));

  auto update = std::make_shared<LocalizedLanguage>(std::vector<StringKV>{StringKV("A", "new"), StringKV("B", "b")});
  // The update is English like the table already held, so its strings are merged: "A" is
  // overwritten and "B" added. The manager keeps the original table object, and pointers to it
  // stay valid.
  m.ReplaceLocalizedLanguage(update);
  ASSERT_EQ(m.LanguageCount(), 1);
  EXPECT_EQ(m.LocalizedLanguages()[0], english);
  EXPECT_EQ(english->GetString("A"), "new");
  EXPECT_EQ(english->GetString("B"), "b");
  EXPECT_EQ(english->GetAudio("Hello"), clip) << "audio stays";

  auto french = std::make_shared<LocalizedLanguage>();
  french->SetLanguage(Language::French);
  // No French table exists yet, so the given object itself is appended, not a copy.
  m.ReplaceLocalizedLanguage(french);
  ASSERT_EQ(m.LanguageCount(), 2);
  EXPECT_EQ(m.LocalizedLanguages()[1], french);
  m.AddLanguage(french);  // no duplicate check
  EXPECT_EQ(m.LanguageCount(), 3);
}

TEST_F(ManagerTest, ValidateDropsUnregisteredKeysAndKeepsOrder) {
  KovaLocalization& m = engine.CreateGameObject("m").AddComponent<KovaLocalization>();
  auto table = std::make_shared<LocalizedLanguage>(
      std::vector<StringKV>{StringKV("C", "c"), StringKV("x", "x"), StringKV("A", "a"), StringKV("a", "lower")});
  auto clip = std::make_shared<qe::AudioClip>(qe::AudioClipInfo{"hello"});
  table->SetAudio("Hello", clip);
  table->SetAudio("Bye", clip);
  table->SetSprite("S", nullptr);
  m.AddLanguage(table);
  m.SetStringKeys({"A", "C"});
  m.SetAudioKeys({"Hello"});
  // Validate edits the tables in place. Filtering C, x, A, a by the keys {A, C} leaves C, A: the
  // table's order, not that of the key list. No sprite keys are registered, so the sprite list
  // ends up empty.
  m.Validate();
  ASSERT_EQ(table->LocalizedStrings().size(), 2u);
  EXPECT_EQ(table->LocalizedStrings()[0].Key(), "C");
  EXPECT_EQ(table->LocalizedStrings()[1].Key(), "A");
  ASSERT_EQ(table->LocalizedAudio().size(), 1u);
  EXPECT_EQ(table->LocalizedAudio()[0].Key(), "Hello");
  EXPECT_TRUE(table->LocalizedSprites().empty());
}

TEST_F(ManagerTest, TheShippedTemplateHoldsEveryLanguage) {
  UseShippedContent();
  ASSERT_TRUE(KovaLocalization::LoadIfNotInScene());
  KovaLocalization& m = KovaLocalization::Instance();
  // The loop below runs over the enumerators, so a new Language value needs a shipped table with a
  // flag before this test passes.
  ASSERT_EQ(m.LanguageCount(), kLanguageCount);
  for (Language language : AllLanguages()) {
    SCOPED_TRACE(ToString(language));
    EXPECT_TRUE(KovaLocalization::ChangeLanguage(language));
    EXPECT_EQ(KovaLocalization::CurrentLanguage(), language);
    EXPECT_NE(KovaLocalization::Instance().CurrentLocalizedLanguage()->Flag(), nullptr);
  }
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::Japanese));
  EXPECT_EQ(KovaLocalization::GetValueOf("BtnClose"), "閉じる");
  EXPECT_EQ(KovaLocalization::GetFormatedValueOf("TxtLevelNum", 12), "レベル 12");
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_NE(KovaLocalization::GetAudio("Hello"), nullptr);
  EXPECT_EQ(m.NextScene().SceneName(), "Game");
}

}  // namespace
}  // namespace LumoraEngine::Localization::testing
