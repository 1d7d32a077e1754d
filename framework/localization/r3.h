/*
 * Gives code compile-checked names for localization keys, so a misspelt key fails to build instead
 * of failing a lookup at run time. Strings are constants that carry their key, while clips and
 * sprites are functions that fetch the asset when called. Each group also has a comma-joined Names
 * list for code that needs the keys as data. The constants, the lists and the keys in the language
 * tables have to change together.
 */
#pragma once
// The generated key constants: one typed key per string key of the tables, and the
// audio and sprite keys as lookups in the current language.
//
//   std::string title = R3::strings::TitleMission;
//   AudioClip hello = R3::audios::Hello();
#include <string_view>

#include "framework/localization/asset_types.h"
#include "framework/localization/kova_string.h"

namespace LumoraEngine::Localization {

// Serves purely as a named scope: its members are nested types, and everything inside those is
// static, so no instance is needed.
struct R3 {
  struct strings {
    // Being inline, these members can be initialised inside the class, and the program holds one
    // object for each, however many source files include the header.
    static inline const KovaString AppName{"AppName"};
    static inline const KovaString AppNameSub{"AppNameSub"};
    static inline const KovaString BtnChose{"BtnChose"};
    static inline const KovaString BtnClose{"BtnClose"};
    static inline const KovaString BtnDownload{"BtnDownload"};
    static inline const KovaString BtnFollow{"BtnFollow"};
    static inline const KovaString BtnLater{"BtnLater"};
    static inline const KovaString BtnNever{"BtnNever"};
    static inline const KovaString BtnNow{"BtnNow"};
    static inline const KovaString BtnOpen{"BtnOpen"};
    static inline const KovaString BtnWatch{"BtnWatch"};
    static inline const KovaString BtnYes{"BtnYes"};
    static inline const KovaString Notice01{"Notice01"};
    static inline const KovaString Notice02{"Notice02"};
    static inline const KovaString Notice03{"Notice03"};
    static inline const KovaString Notice04{"Notice04"};
    static inline const KovaString NoticeTitle{"NoticeTitle"};
    static inline const KovaString RateUsTxt{"RateUsTxt"};
    static inline const KovaString ShareMsg{"ShareMsg"};
    static inline const KovaString TitleMission{"TitleMission"};
    static inline const KovaString TitleUnlockNext{"TitleUnlockNext"};
    static inline const KovaString TxtCannotOpen{"TxtCannotOpen"};
    static inline const KovaString TxtCopied{"TxtCopied"};
    static inline const KovaString TxtInvite{"TxtInvite"};
    static inline const KovaString TxtLanguage{"TxtLanguage"};
    static inline const KovaString TxtLevelNum{"TxtLevelNum"};
    static inline const KovaString TxtLoading{"TxtLoading"};
    static inline const KovaString TxtMission01{"TxtMission01"};
    static inline const KovaString TxtMission02{"TxtMission02"};
    static inline const KovaString TxtMission03{"TxtMission03"};
    static inline const KovaString TxtMission04{"TxtMission04"};
    static inline const KovaString TxtMission05{"TxtMission05"};
    // The spelling changes here from two digits to one: the key after TxtMission05 is TxtMission6.
    // Keys compare exactly, so a name padded to TxtMission06 would not match a table entry written
    // this way. Code that builds these keys from a number has to follow the same switch.
    static inline const KovaString TxtMission6{"TxtMission6"};
    static inline const KovaString TxtMission7{"TxtMission7"};
    static inline const KovaString TxtMission8{"TxtMission8"};
    static inline const KovaString TxtMission9{"TxtMission9"};
    static inline const KovaString TxtMissionDone{"TxtMissionDone"};
    static inline const KovaString TxtMoregame{"TxtMoregame"};
    static inline const KovaString TxtOpenLink{"TxtOpenLink"};
    static inline const KovaString TxtOtherTab{"TxtOtherTab"};
    static inline const KovaString TxtRateUs{"TxtRateUs"};
    static inline const KovaString TxtRotatePortrait{"TxtRotatePortrait"};
    static inline const KovaString TxtSaveDamaged{"TxtSaveDamaged"};
    static inline const KovaString TxtSaveDiskFull{"TxtSaveDiskFull"};
    static inline const KovaString TxtSaveFailed{"TxtSaveFailed"};
    static inline const KovaString TxtTapToStart{"TxtTapToStart"};
    static inline const KovaString TxtUnlockDetail{"TxtUnlockDetail"};

    /// Every string key above, in order, joined by commas.
    static constexpr std::string_view Names =
        "AppName,AppNameSub,BtnChose,BtnClose,BtnDownload,BtnFollow,BtnLater,BtnNever,BtnNow,BtnOpen,BtnWatch,BtnYes,Notice01,Notice02,Notice03,Notice04,NoticeTitle,RateUsTxt,ShareMsg,TitleMission,TitleUnlockNext,TxtCannotOpen,TxtCopied,TxtInvite,TxtLanguage,TxtLevelNum,TxtLoading,TxtMission01,TxtMission02,TxtMission03,TxtMission04,TxtMission05,TxtMission6,TxtMission7,TxtMission8,TxtMission9,TxtMissionDone,TxtMoregame,TxtOpenLink,TxtOtherTab,TxtRateUs,TxtRotatePortrait,TxtSaveDamaged,TxtSaveDiskFull,TxtSaveFailed,TxtTapToStart,TxtUnlockDetail";
  };

  // These are functions because the clip depends on the language at the moment of the call. A clip
  // kept by the caller does not follow a later language change, so call again after one. A new key
  // needs a declaration here, a definition in a source file and an entry in Names.
  struct audios {
    static constexpr std::string_view Names = "Hello";
    /// The "Hello" clip of the current language; null when it has none.
    static AudioClip Hello();
  };

  struct sprites {
    // A single key, so there is no comma; further keys are joined without spaces, as in the
    // strings list. Inside this struct the name LocalizedSprite means the function below and hides
    // the component class of the same name.
    static constexpr std::string_view Names = "LocalizedSprite";
    /// The "LocalizedSprite" sprite of the current language; null when it has none.
    static Sprite LocalizedSprite();
  };
};

}  // namespace LumoraEngine::Localization
