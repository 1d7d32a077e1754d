/*
 * Checks what the game learns about its device: an identifier that lasts across runs, a language
 * name worked out from locale strings, and a screen orientation that follows from its size. The
 * desktop device keeps its identifier in the store's file, so those tests close and reopen that
 * file. The language tests go from the plain name lookups up to `DetectOsLanguage`, which is
 * handed an environment made by the test. The scripted device can be told to fail.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/platform/desktop_device_info.h"
#include "engine/platform/null_device_info.h"
#include "tests/engine/platform/platform_test_util.h"

namespace qe {
namespace {

using DeviceTest = test::PlatformTest;

TEST_F(DeviceTest, UniqueIdIsMadeOnceAndKeptAcrossRuns) {
  std::string id;
  {
    // Lives in its own block so that it is gone before its store is closed below.
    DesktopDeviceInfo device(m_store);
    id = device.UniqueId();
    EXPECT_TRUE(IsUuid(id)) << id;
    // In the 8-4-4-4-12 layout the third group starts at index 8 + 1 + 4 + 1 = 14 and the fourth
    // at 19; their first digits carry the version and the variant.
    EXPECT_EQ(id[14], '4') << "version 4";
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << "RFC 4122 variant";
    EXPECT_EQ(device.UniqueId(), id);
  }
  EXPECT_FALSE(m_store.HasUnsavedChanges()) << "no store key is involved";
  m_store.Close();
  KvStore again;
  ASSERT_TRUE(again.Open(StoreFile()));
  DesktopDeviceInfo later(again);
  EXPECT_EQ(later.UniqueId(), id);

  // A fresh data folder is a fresh device.
  test::TempDir other;
  KvStore otherStore;
  ASSERT_TRUE(otherStore.Open(other.Path() / "store.sqlite3"));
  // A second store in another folder must give another id, which shows that the id comes from the
  // store and not from the machine.
  EXPECT_NE(DesktopDeviceInfo(otherStore).UniqueId(), id);
}

TEST(DeviceLanguageTest, LocalesMapToThePlatformsNames) {
  // Encoding and modifier are ignored, "-" works like "_", and case does not matter. For Chinese a
  // script tag beats the region: "zh_HK" is traditional, yet "zh-Hans-HK" is simplified. "in" is
  // the older code for Indonesian, next to "id".
  const std::map<std::string, std::string> cases = {
      {"fr_FR.UTF-8", "French"},         {"fr", "French"},
      {"en_US", "English"},              {"de_DE@euro", "German"},
      {"pt_BR.UTF-8", "Portuguese"},     {"pt-PT", "Portuguese"},
      {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"}, {"zh", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"}, {"ZH-mo", "ChineseTraditional"},
      {"id_ID", "Indonesian"},           {"in_ID", "Indonesian"},
      {"sr_RS@latin", "Serbian"},        {"hr_HR", "Croatian"},
      {"bs_BA", "Bosnian"},              {"cy_GB", "Welsh"},
      {"sw_KE", "Swahili"},              {"ta_IN", "Tamil"},
      {"sq_AL", "Albanian"},             {"bn_BD", "Bengali"},
      {"ar_EG.UTF-8", "Arabic"},         {"ja_JP.eucJP", "Japanese"},
      {"ko_KR", "Korean"},               {"he_IL", "Hebrew"},
      {"nb_NO", "Norwegian"},            {"uk_UA", "Ukrainian"},
  };
  // The "-" takes the place of a missing name, so an unknown locale shows as a plain mismatch
  // instead of an exception.
  for (const auto& [locale, name] : cases) EXPECT_EQ(LanguageNameForLocale(locale).value_or("-"), name) << locale;
  // "C" and "POSIX" name no language, with or without an encoding. The rest have an unknown code
  // or no code of the right form.
  for (const char* none : {"", "C", "POSIX", "C.UTF-8", "xx_YY", "1234", "e", "english_long"})
    EXPECT_FALSE(LanguageNameForLocale(none).has_value()) << none;

  // Every language of the game is reached from some locale.
  const std::set<std::string> game = {"English", "French", "Spanish", "Italian", "German", "Korean", "Japanese",
                                      "Russian", "Portuguese", "Polish", "Bengali", "Bosnian", "Catalan", "Czech",
                                      "Welsh", "Danish", "Finnish", "Hindi", "Croatian", "Hungarian", "Indonesian",
                                      "Dutch", "Slovak", "Albanian", "Serbian", "Swedish", "Swahili", "Tamil", "Thai",
                                      "Turkish", "Vietnamese", "Arabic"};
  // Each name must come back exactly as spelled here.
  for (const std::string& name : game) EXPECT_EQ(CanonicalLanguageName(name).value_or("-"), name);
}

TEST(DeviceLanguageTest, HostNamesAreCanonical) {
  EXPECT_EQ(CanonicalLanguageName("french").value_or("-"), "French");
  EXPECT_EQ(CanonicalLanguageName("CHINESESIMPLIFIED").value_or("-"), "ChineseSimplified");
  EXPECT_EQ(CanonicalLanguageName("ChineseTraditional").value_or("-"), "ChineseTraditional");
  // Plain "Chinese" stays a name of its own, although the locale "zh" gives "ChineseSimplified".
  EXPECT_EQ(CanonicalLanguageName("Chinese").value_or("-"), "Chinese");
  EXPECT_EQ(CanonicalLanguageName("pt_BR").value_or("-"), "Portuguese");
  EXPECT_FALSE(CanonicalLanguageName("Klingon").has_value());
  EXPECT_FALSE(CanonicalLanguageName("").has_value());
}

TEST_F(DeviceTest, LanguageComesFromTheOverrideElseTheEnvironment) {
  using Env = std::map<std::string, std::string>;
  // Replaces the process environment with a map, so the result does not depend on the machine
  // running the test. As with `getenv`, an unset variable gives a null pointer; a set one points
  // into the map, which outlives the call.
  const auto detect = [](const Env& env) {
    return DesktopDeviceInfo::DetectOsLanguage(
        [&env](const char* name) -> const char* {
          auto it = env.find(name);
          return it == env.end() ? nullptr : it->second.c_str();
        },
        false);
  };
  EXPECT_EQ(detect({{"LANG", "fr_FR.UTF-8"}}), "French");
  // `LC_ALL` wins over `LANG`, and so does `LC_MESSAGES` in the next case.
  EXPECT_EQ(detect({{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}), "Japanese");
  EXPECT_EQ(detect({{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "fr_FR.UTF-8"}}), "ChineseTraditional");
  EXPECT_EQ(detect({{"LC_ALL", ""}, {"LANG", "de_DE"}}), "German") << "an empty variable counts as unset";
  // A locale that names no known language falls back to English, as does an empty environment.
  EXPECT_EQ(detect({{"LANG", "C.UTF-8"}}), "English");
  EXPECT_EQ(detect({{"LANG", "xx_YY"}}), "English");
  EXPECT_EQ(detect({}), "English");

  DesktopDeviceInfo device(m_store);
  // The override takes a language name in any case or a locale. One that is neither gives English
  // and a warning that quotes it.
  device.SetLanguageOverride("french");
  EXPECT_EQ(device.Language(), "French");
  device.SetLanguageOverride("zh_CN");
  EXPECT_EQ(device.Language(), "ChineseSimplified");
  device.SetLanguageOverride("Klingon");
  EXPECT_EQ(device.Language(), "English");
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "Klingon"));
}

TEST(DeviceScreenTest, SizeSetsTheOrientation) {
  NullDeviceInfo device;
  device.SetScreenSize(1920, 1080);
  EXPECT_EQ(device.Orientation(), ScreenOrientation::LandscapeLeft);
  device.SetScreenSize(720, 1280);
  EXPECT_EQ(device.Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(device.ScreenWidth(), 720);
  // Sizes below 1 are raised to 1, so neither side can be zero or negative.
  device.SetScreenSize(0, -5);
  EXPECT_EQ(device.ScreenWidth(), 1);
  EXPECT_EQ(device.ScreenHeight(), 1);
}

TEST(TestDeviceTest, ScriptedIdentifierFailures) {
  NullDeviceInfo device;
  device.FailNextUniqueIdReads(1);
  EXPECT_THROW(device.UniqueId(), std::runtime_error);
  EXPECT_EQ(device.UniqueId(), NullDeviceInfo::kDefaultId);
  // The read that threw is counted too: one failure and one success make 2.
  EXPECT_EQ(device.UniqueIdReads(), 2);
  EXPECT_TRUE(IsUuid(NullDeviceInfo::kDefaultId));
}

TEST(UuidTest, FreshIdsDiffer) {
  // A set drops duplicates, so a repeated id would leave fewer than 100.
  std::set<std::string> ids;
  for (int i = 0; i < 100; ++i) ids.insert(NewUuidV4());
  EXPECT_EQ(ids.size(), 100u);
  // The last of these has the right layout and fails only because "g" is no hex digit.
  for (const char* bad : {"", "not-a-uuid", "0000000000000000000000000000000000000", "g0000000-0000-4000-8000-000000000000"})
    EXPECT_FALSE(IsUuid(bad)) << bad;
}

}  // namespace
}  // namespace qe
