#pragma once
// Calls from the menus out to services that come with their own modules (the language,
// settings, missions windows' managers and the rewarded video). An unset link does nothing.
#include <functional>

#include "game/gameplay/unset_links.h"

namespace Tamarow::Quennel2_Velloran {

struct FlowLinks {
  static inline std::function<void()> OpenLanguage;
  static inline std::function<void()> OpenSettings;
  static inline std::function<void()> OpenMissions;
  /// The ad services have started (the banner component's ready flag).
  static inline std::function<bool()> AdsStarted;
  /// A rewarded video is loaded and ready to show.
  static inline std::function<bool()> RewardedReady;
  /// Shows the rewarded video for a level unlock.
  static inline std::function<void()> ShowRewardedForUnlock;

  /// With it (the window app sets it) the first call of each unset link logs its name once.
  static inline bool ReportUnset = false;

  template <typename F, typename... Args>
  static void Call(const F& f, Args&&... args) {
    if (f) {
      f(std::forward<Args>(args)...);
    } else if (ReportUnset) {
      Tamarow::Quennel2_Velloran::ReportUnsetLink(
          "FlowLinks", &f,
          {{&OpenLanguage, "OpenLanguage"}, {&OpenSettings, "OpenSettings"}, {&OpenMissions, "OpenMissions"},
           {&AdsStarted, "AdsStarted"}, {&RewardedReady, "RewardedReady"},
           {&ShowRewardedForUnlock, "ShowRewardedForUnlock"}});
    }
  }
};

}  // namespace Tamarow::Quennel2_Velloran
