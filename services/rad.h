#pragma once
// Rewarded videos through the same three-tier waterfall as interstitials. A reward in
// mode 0 unlocks the current level; every reward delays the next interstitial by one
// outcome and is counted in the store under "Adstimes".
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "services/ad_waterfall.h"

namespace Tamarow::Plus {

class RAD : public qe::ComponentOf<RAD> {
 public:
  static inline RAD* RADs = nullptr;
  /// Answered by the unlock window: a reward in mode 0 unlocks the current level.
  static inline std::function<void()> UnlockNext;

  int mode = 0;      ///< what the pending reward is for; 0 = unlock the current level
  int Adstimes = 0;  ///< rewards counted, restored from "Adstimes" at start-up
  std::string adUnitIdHigh;
  std::string adUnitIdMiddle;
  std::string adUnitIdAll;

  RAD();
  RAD(const RAD& other);

  /// Start-up, called by the banner component once the ad network is ready.
  void RADStart();
  /// A rewarded video is loaded and can be shown now.
  bool readyToShow() const { return m_fall.AdToShowLoaded(); }
  void ShowRewardBasedVideo();
  /// The unlock window's watch button: mode 0, then show.
  void PlayUnlcokVideo();
  void RequestAds();
  const AdWaterfall& Waterfall() const { return m_fall; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleRewarded(const qe::AdUnit& unit);
  void HandleClosed(const qe::AdUnit& unit);

  AdWaterfall m_fall{qe::AdKind::Rewarded, "HandleRewardedAdLoaded event received"};
  bool m_unlockOnClose = false;  ///< a video paid the unlock; it runs once the video closes
  qe::AdNetwork* m_network = nullptr;  ///< the network subscribed to
};

}  // namespace Tamarow::Plus
