// The localized components, typed keys and language flags.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/store/active_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/flag.h"
#include "framework/localization/localized_audio.h"
#include "framework/localization/localized_sprite.h"
#include "framework/localization/localized_string.h"
#include "framework/localization/r3.h"
#include "tests/framework/localization/localization_fixture.h"

namespace LumoraEngine::Localization::testing {
namespace {

// Gives each test a small language template and a canvas to hang localized objects on. Components
// do their first lookup when they start, so most tests build their objects, run a frame and only
// then look at the results.
class ComponentsTest : public LocalizationTest {
 protected:
  ComponentsTest() {
    WriteSmallTemplate();
    canvas = &qe::CreateCanvas(engine, "Canvas", {1080, 1920});
  }
  // Makes a UI text that shows "authored" and puts a LocalizedString on the same object. The key
  // is set before any frame runs, so it is in place when the component starts. Returns the text,
  // whose content the tests compare.
  qe::UIText& Text(const std::string& name, const std::string& key) {
    qe::UIText& t = qe::CreateText(name, *canvas, qe::UIPlacement::Stretch(), "authored", 40, {1, 1, 1, 1});
    t.gameObject().AddComponent<LocalizedString>().SetKey(key);
    return t;
  }
  // Compares by address. The registry pointer may be null, and that counts as not registered.
  static bool Registered(const LocalizedString& c) {
    const auto* r = LocalizedString::LocalizedStrings();
    return r && std::find(r->begin(), r->end(), &c) != r->end();
  }
  qe::GameObject* canvas = nullptr;
};

TEST_F(ComponentsTest, TextsFollowTheLanguageAndAMissingKeyShowsEmpty) {
  qe::UIText& close = Text("Close", "BtnClose");
  qe::UIText& missing = Text("Missing", "NoSuchKey");
  EXPECT_EQ(close.text, "authored") << "nothing before the component starts";
  Frames(1);
  EXPECT_EQ(close.text, "Close");
  EXPECT_EQ(missing.text, "");
  // Overwriting the text first proves that the change writes the empty string again; without this
  // the check would also pass if missing keys were skipped.
  missing.text = "typed over";
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_EQ(close.text, "Fermer");
  EXPECT_EQ(missing.text, "") << "a missing key empties the text at every change";
}

// Registration happens when a component starts, not when it is created, so the registry order can
// differ from the order of creation.
TEST_F(ComponentsTest, ComponentsWithTheSameKeyChangeTogetherInStartOrder) {
  qe::UIText& late = Text("Late", "BtnClose");
  qe::UIText& early = Text("Early", "BtnClose");
  // "Late" is created first but starts a frame later, when it becomes active.
  late.gameObject().SetActive(false);
  // Only "Early" starts in this frame, because "Late" is inactive; "Late" starts in the next one,
  // after it is switched on.
  Frames(1);
  late.gameObject().SetActive(true);
  Frames(1);
  const auto* registry = LocalizedString::LocalizedStrings();
  ASSERT_NE(registry, nullptr);
  // Gives a text's index in the registry, or the registry's size if its component is not listed.
  const auto at = [&](const qe::UIText& t) {
    return std::find(registry->begin(), registry->end(), t.gameObject().GetComponent<LocalizedString>()) -
           registry->begin();
  };
  EXPECT_LT(at(early), at(late));
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_EQ(early.text, "Fermer");
  EXPECT_EQ(late.text, "Fermer");
}

TEST_F(ComponentsTest, AComponentStartingAfterInitializationIsFilledAtOnce) {
  // The language is changed before the components exist, so no later change can fill them. Their
  // French text has to come from the lookup made at their own start.
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  qe::UIText& late = Text("Late", "AppName");
  Frames(1);
  EXPECT_EQ(late.text, "Quennel");
  qe::UIText& level = Text("Level", "BtnClose");
  Frames(1);
  EXPECT_EQ(level.text, "Fermer");
}

// A component looks only for the kind of target its type names and does not fall back to another.
// One case has no text at all, the other has a UI text where a text mesh is asked for. Each logs
// one line with the object's path and stays out of the registry.
TEST_F(ComponentsTest, WithoutItsTargetAComponentLogsAndIsNeverRegistered) {
  EnableFrameworkLog();
  qe::GameObject& bare = qe::CreateUIObject("Bare", *canvas, qe::UIPlacement::Stretch());
  LocalizedString& orphan = bare.AddComponent<LocalizedString>().SetKey("BtnClose");
  qe::GameObject& world = engine.CreateGameObject("World");
  world.AddComponent<qe::UIText>();  // a UI text, but the component wants a text mesh
  LocalizedString& wrongKind = world.AddComponent<LocalizedString>().SetType(TextComponentType::TextMesh);
  Frames(1);
  EXPECT_EQ(CountLines("there is no UI Text component attached to this object (context: Canvas/Bare)"), 1);
  EXPECT_EQ(CountLines("there is no TextMesh component attached to this object (context: World)"), 1);
  EXPECT_FALSE(Registered(orphan));
  EXPECT_FALSE(Registered(wrongKind));
  EXPECT_EQ(world.GetComponent<qe::UIText>()->text, "");
}

TEST_F(ComponentsTest, TextMeshesAndHanFormsFollowTheLanguage) {
  // Switches the content before the components are created, so their first lookup already finds
  // it.
  UseShippedContent();
  qe::GameObject& world = engine.CreateGameObject("Dot");
  qe::TextMesh& mesh = world.AddComponent<qe::TextMesh>();
  world.AddComponent<LocalizedString>().SetType(TextComponentType::TextMesh).SetKey("BtnClose");
  qe::UIText& label = Text("Label", "TxtLanguage");
  Frames(1);
  EXPECT_EQ(mesh.text, "Close");
  EXPECT_EQ(mesh.language, "en");
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::ChineseTW));
  EXPECT_EQ(mesh.text, "關閉");
  EXPECT_EQ(mesh.language, "zh-tw");
  EXPECT_EQ(label.text, "語言");
  // Chinese and Japanese share many code points that are drawn differently by region, so the text
  // alone does not settle the glyphs; the variant has to change along with the language.
  EXPECT_EQ(label.hanVariant, qe::HanVariant::TraditionalChinese);
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::Japanese));
  EXPECT_EQ(label.hanVariant, qe::HanVariant::Japanese);
}

// Destruction has two stages, and a language change must cope with both. Until the frame ends the
// object still exists but is marked, and its entry is passed over. After the frame the entry is
// null, and the second change has to step over it.
TEST_F(ComponentsTest, DestroyedComponentsAreSkipped) {
  qe::UIText& keep = Text("Keep", "BtnClose");
  qe::UIText& gone = Text("Gone", "BtnClose");
  Frames(1);
  const auto* registry = LocalizedString::LocalizedStrings();
  // The index is taken while the component can still be found through its object. It stays valid
  // later because entries are emptied in place and not erased, which would move the ones behind
  // them.
  const auto slot = std::find(registry->begin(), registry->end(), gone.gameObject().GetComponent<LocalizedString>()) -
                    registry->begin();
  engine.Destroy(gone.gameObject());
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));  // pending destruction: skipped
  EXPECT_EQ(keep.text, "Fermer");
  Frames(1);
  EXPECT_EQ((*registry)[static_cast<std::size_t>(slot)], nullptr) << "the entry stays, emptied";
  EXPECT_TRUE(KovaLocalization::ChangeLanguage(Language::English));
  EXPECT_EQ(keep.text, "Close");
}

// The component starts while the manager has no language, so it waits for initialization. It is
// destroyed during that wait, and only then is the condition made true.
TEST_F(ComponentsTest, AStartUpWaitOfADestroyedComponentDoesNothing) {
  // The manager is usable but not yet initialized: the wait is pending.
  KovaLocalization& m = engine.CreateGameObject("m").AddComponent<KovaLocalization>();
  qe::UIText& t = Text("T", "BtnClose");
  Frames(1);
  EXPECT_EQ(t.text, "authored") << "shows its authored content until a change";
  engine.Destroy(t.gameObject());
  // Deletes the object, so the reference t must not be used from here on.
  Frames(1);
  auto english = std::make_shared<LocalizedLanguage>(std::vector<StringKV>{StringKV("BtnClose", "Close")});
  m.AddLanguage(english);
  EXPECT_TRUE(KovaLocalization::ChangeLanguage(Language::English));
  Frames(2);  // the wait's condition holds now; its component is gone
}

// Two kinds of absence have different results. A language without the sprite clears the target's
// picture to null, whereas an object without the wanted target component is logged once and then
// left alone through later changes.
TEST_F(ComponentsTest, SpritesFollowTheLanguageAndAMissingImageKeepsItsPicture) {
  EnableFrameworkLog();
  qe::UIImage& image = qe::CreateImage("Banner", *canvas, qe::UIPlacement::Stretch(), {1, 1, 1, 1});
  image.gameObject().AddComponent<LocalizedSprite>().SetKey("LocalizedSprite");
  qe::GameObject& world = engine.CreateGameObject("Sign");
  qe::SpriteRenderer& renderer = world.AddComponent<qe::SpriteRenderer>();
  world.AddComponent<LocalizedSprite>().SetType(SpriteComponentType::SpriteRenderer).SetKey("LocalizedSprite");
  qe::GameObject& plain = qe::CreateText("NoImage", *canvas, qe::UIPlacement::Stretch(), "", 10, {1, 1, 1, 1}).gameObject();
  const auto authored = std::make_shared<const qe::Image>(4, 4);
  plain.AddComponent<qe::SpriteRenderer>().sprite = authored;  // not the UI image the component wants
  plain.AddComponent<LocalizedSprite>().SetKey("LocalizedSprite");
  Frames(1);
  ASSERT_NE(image.sprite, nullptr);
  EXPECT_EQ(image.sprite->width, 128);
  // Both targets end up with the same image object, not with equal copies.
  EXPECT_EQ(renderer.sprite, image.sprite);
  EXPECT_EQ(renderer.shape, qe::SpriteShape::Image);
  EXPECT_EQ(CountLines("LocalizedSprite: there is no UI Image attached to this object (context: Canvas/NoImage)"), 1);

  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));  // French has no sprite
  EXPECT_EQ(image.sprite, nullptr);
  EXPECT_EQ(renderer.sprite, nullptr);
  EXPECT_EQ(plain.GetComponent<qe::SpriteRenderer>()->sprite, authored);
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::English));
  EXPECT_NE(image.sprite, nullptr);
  EXPECT_EQ(plain.GetComponent<qe::SpriteRenderer>()->sprite, authored);
}

// Play() looks its key up at the moment of the call, so the test needs no frame and a new key or
// language takes effect at the next call. A failed lookup sets the clip to null, so the previous
// sound is not repeated.
TEST_F(ComponentsTest, AudioPlaysTheClipOfItsKeyOnceAndLogsOtherwise) {
  EnableFrameworkLog();
  qe::GameObject& obj = engine.CreateGameObject("Speaker");
  LocalizedAudio& speaker = obj.AddComponent<LocalizedAudio>().SetKey("Hello");
  speaker.Play();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "hello");
  EXPECT_FALSE(played[0].loop);
  EXPECT_EQ(speaker.clip, R3::audios::Hello());

  // The logged text is matched exactly, including its two spaces and the key joined directly to
  // the word before it.
  speaker.SetKey("Bye").Play();
  EXPECT_EQ(played.size(), 1u);
  EXPECT_EQ(speaker.clip, nullptr);
  EXPECT_EQ(CountLines("There is not localized audio with the  keyBye (context: Speaker)"), 1);

  speaker.SetKey("").Play();
  EXPECT_EQ(CountLines("This audio key is null (context: Speaker)"), 1);
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  speaker.SetKey("Hello").Play();  // French has no clip
  EXPECT_EQ(played.size(), 1u);
}

TEST_F(ComponentsTest, FlagClicksChangeLanguageStoreTheObjectNameAndMayLoadTheNextScene) {
  qe::KvStore appStore;
  // The active store is a pointer to a local object, so it is reset to null at the end of the
  // test, before that object goes away.
  qe::SetActiveStore(&appStore);
  qe::Button& french = qe::CreateButton("French", *canvas, qe::UIPlacement::Stretch(), "Français", {0, 0, 1, 1},
                                        {1, 1, 1, 1});
  french.gameObject().AddComponent<Flag>().SetLanguage(Language::French);
  // A flag added before its button still listens to it.
  qe::GameObject& englishObj = qe::CreateUIObject("English", *canvas, qe::UIPlacement::Stretch());
  // No language is set on this flag, and pressing it is expected to select English. The flag is
  // added before its button, so it cannot rely on finding the button at the moment it is added.
  Flag& englishFlag = englishObj.AddComponent<Flag>();
  englishObj.AddComponent<qe::Button>();
  englishFlag.loadNextLevel = true;
  // Counts how often the scene's builder runs, which shows whether a press led to a load.
  int built = 0;
  engine.RegisterScene("Game", [&](qe::Engine&) { ++built; });
  KovaLocalization::LoadIfNotInScene();
  KovaLocalization::Instance().SetNextScene(Scene{"", "Game"});
  Frames(1);

  EXPECT_TRUE(french.Press());
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::French);
  EXPECT_EQ(appStore.GetString("userlanguage"), "French");
  // Twelve frames of 0.25 s give a load 3 s to happen. The same wait after the second press does
  // see the scene built, so it is long enough for this check to mean something.
  Frames(12, 0.25);
  EXPECT_EQ(built, 0) << "loadNextLevel off: nothing loads";

  EXPECT_TRUE(englishObj.GetComponent<qe::Button>()->Press());
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::English);
  EXPECT_EQ(appStore.GetString("userlanguage"), "English");
  Frames(12, 0.25);
  EXPECT_EQ(built, 1);
  qe::SetActiveStore(nullptr);
}

// The copy is made after the original flag has started. Its press must act on its own language and
// name, and the original's press must still give French.
TEST_F(ComponentsTest, ACopiedFlagAnswersOnlyForItself) {
  qe::KvStore appStore;
  qe::SetActiveStore(&appStore);
  qe::Button& french = qe::CreateButton("French", *canvas, qe::UIPlacement::Stretch(), "Français", {0, 0, 1, 1},
                                        {1, 1, 1, 1});
  french.gameObject().AddComponent<Flag>().SetLanguage(Language::French);
  Frames(1);
  qe::GameObject& copy = engine.Instantiate(french.gameObject(), &canvas->transform());
  // The stored value is the object's name, so the copy needs a new one; otherwise it would store
  // "French".
  copy.SetName("English");
  copy.GetComponent<Flag>()->SetLanguage(Language::English);
  Frames(1);
  // Starts from French, so the switch to English can only come from pressing the copy.
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_TRUE(copy.GetComponent<qe::Button>()->Press());
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::English);
  EXPECT_EQ(appStore.GetString("userlanguage"), "English");
  EXPECT_TRUE(french.Press());
  EXPECT_EQ(KovaLocalization::CurrentLanguage(), Language::French);
  qe::SetActiveStore(nullptr);
}

// A typed key holds no text; each conversion or Format call reads the language current at that
// moment. When the text is missing, conversion gives an empty string but Format gives no value, so
// callers of Format can tell the two apart.
TEST_F(ComponentsTest, TypedKeysLookUpTheCurrentLanguage) {
  EXPECT_EQ(R3::strings::BtnClose.key(), "BtnClose");
  // The conversion copies the text, so this string keeps "Close" whatever language is chosen
  // later.
  const std::string close = R3::strings::BtnClose;
  EXPECT_EQ(close, "Close");
  EXPECT_EQ(R3::strings::TxtLevelNum.Format(7), "Level 7");
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::French));
  EXPECT_EQ(std::string(R3::strings::BtnClose), "Fermer");
  EXPECT_EQ(R3::strings::TxtLevelNum.Format(7), "Niveau 7");
  EXPECT_EQ(std::string(R3::strings::ShareMsg), "") << "no text for this key in the small template";
  EXPECT_EQ(R3::strings::ShareMsg.Format(1), std::nullopt);
  EXPECT_EQ(R3::sprites::LocalizedSprite(), nullptr);
  ASSERT_TRUE(KovaLocalization::ChangeLanguage(Language::English));
  EXPECT_NE(R3::sprites::LocalizedSprite(), nullptr);
  EXPECT_EQ(R3::audios::Names, "Hello");
  EXPECT_EQ(R3::sprites::Names, "LocalizedSprite");
}

// Names has to match the joined keys character for character, so a new key must be added at the
// same position in both lists. The order is by character: TxtMission05 comes before TxtMission6
// because '0' sorts before '6'.
TEST(R3Test, NamesListsEveryStringKeyInOrder) {
  const std::vector<const KovaString*> keys = {
      &R3::strings::AppName, &R3::strings::AppNameSub, &R3::strings::BtnChose, &R3::strings::BtnClose,
      &R3::strings::BtnDownload, &R3::strings::BtnFollow, &R3::strings::BtnLater, &R3::strings::BtnNever,
      &R3::strings::BtnNow, &R3::strings::BtnOpen, &R3::strings::BtnWatch, &R3::strings::BtnYes,
      &R3::strings::Notice01, &R3::strings::Notice02, &R3::strings::Notice03, &R3::strings::Notice04,
      &R3::strings::NoticeTitle, &R3::strings::RateUsTxt, &R3::strings::ShareMsg, &R3::strings::TitleMission,
      &R3::strings::TitleUnlockNext, &R3::strings::TxtCannotOpen, &R3::strings::TxtCopied, &R3::strings::TxtInvite,
      &R3::strings::TxtLanguage, &R3::strings::TxtLevelNum, &R3::strings::TxtLoading, &R3::strings::TxtMission01,
      &R3::strings::TxtMission02, &R3::strings::TxtMission03, &R3::strings::TxtMission04, &R3::strings::TxtMission05,
      &R3::strings::TxtMission6, &R3::strings::TxtMission7, &R3::strings::TxtMission8, &R3::strings::TxtMission9,
      &R3::strings::TxtMissionDone, &R3::strings::TxtMoregame, &R3::strings::TxtOpenLink, &R3::strings::TxtOtherTab,
      &R3::strings::TxtRateUs, &R3::strings::TxtRotatePortrait, &R3::strings::TxtSaveDamaged, &R3::strings::TxtSaveDiskFull,
      &R3::strings::TxtSaveFailed, &R3::strings::TxtTapToStart, &R3::strings::TxtUnlockDetail};
  std::string joined;
  // Puts a comma before each key except the first, giving "AppName,AppNameSub" after two keys.
  for (const KovaString* k : keys) joined += (joined.empty() ? "" : ",") + k->key();
  EXPECT_EQ(R3::strings::Names, joined);
  // The comparison above would still hold if a key were dropped from both lists; the fixed count
  // catches that, and it must be raised when a key is added.
  EXPECT_EQ(keys.size(), 47u);
}

}  // namespace
}  // namespace LumoraEngine::Localization::testing
