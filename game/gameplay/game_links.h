#pragma once
// Calls from the board out to the menus and the app services (lock and play buttons,
// missions, promotion strip, rating prompt, interstitials, analytics). Each is set by
// the module that answers it; an unset link does nothing, so the board also runs alone.
// With ReportUnset (the window app sets it) the first call of each unset link logs its
// name once. docs/ARCHITECTURE.md lists who sets and who calls each.
#include <functional>
#include <string>

#include "game/gameplay/unset_links.h"

namespace Tamarow::Quennel2_Velloran {

struct GameLinks {
  static inline std::function<void()> ShowLockBtn;
  static inline std::function<void()> HideLockBtn;
  static inline std::function<void()> ShowPlayBtn;
  static inline std::function<void()> HidePlayBtn;
  static inline std::function<bool()> IsPlayBtnShown;
  static inline std::function<void(int)> AddMissionNum;
  static inline std::function<void(int, int)> SetMissionNum;
  static inline std::function<void()> RandomShowCtrl;
  static inline std::function<void()> RandomAppsHide;
  static inline std::function<void()> RateUIAutoShow;
  static inline std::function<void()> ShowInterstitialAd;
  /// The ad services have finished starting (the banner component's ready flag).
  static inline std::function<bool()> AdsReady;
  static inline std::function<void(const std::string&)> DataUpload;

  static inline bool ReportUnset = false;

  template <typename F, typename... Args>
  static void Call(const F& f, Args&&... args) {
    if (f) {
      f(std::forward<Args>(args)...);
    } else if (ReportUnset) {
      ReportUnsetLink("GameLinks", &f,
                      {{&ShowLockBtn, "ShowLockBtn"}, {&HideLockBtn, "HideLockBtn"}, {&ShowPlayBtn, "ShowPlayBtn"},
                       {&HidePlayBtn, "HidePlayBtn"}, {&IsPlayBtnShown, "IsPlayBtnShown"},
                       {&AddMissionNum, "AddMissionNum"}, {&SetMissionNum, "SetMissionNum"},
                       {&RandomShowCtrl, "RandomShowCtrl"}, {&RandomAppsHide, "RandomAppsHide"},
                       {&RateUIAutoShow, "RateUIAutoShow"}, {&ShowInterstitialAd, "ShowInterstitialAd"},
                       {&AdsReady, "AdsReady"}, {&DataUpload, "DataUpload"}});
    }
  }
  /// Unsets every link (tests, and a host that goes away).
  static void Reset() {
    ShowLockBtn = {};
    HideLockBtn = {};
    ShowPlayBtn = {};
    HidePlayBtn = {};
    IsPlayBtnShown = {};
    AddMissionNum = {};
    SetMissionNum = {};
    RandomShowCtrl = {};
    RandomAppsHide = {};
    RateUIAutoShow = {};
    ShowInterstitialAd = {};
    AdsReady = {};
    DataUpload = {};
  }
};

}  // namespace Tamarow::Quennel2_Velloran
