#pragma once
// Interstitials between levels: counted over level outcomes, the first due at the fourth
// outcome after the ad services start, each later one two or three outcomes after the
// previous; an outcome with no ad loaded tries again at the next. A frequency cap keeps
// the next one back until `minPlaySeconds` of play have passed since the previous closed
// (an outcome due sooner waits, and the next outcome after the cap shows it).
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "services/ad_waterfall.h"

namespace Tamarow::Plus {

class IAD : public qe::ComponentOf<IAD> {
 public:
  static inline IAD* IADs = nullptr;
  /// Raised when an interstitial goes on screen; the promotion strip hides on it.
  static inline qe::Event<> OnInterstitialShown;

  int numCount = 0;  ///< outcomes since the last interstitial
  int numShow = 4;   ///< the count at which the next one is due
  std::string adUnitIdHigh;
  std::string adUnitIdMiddle;
  std::string adUnitIdAll;
  /// The frequency cap (AdSettings::InterstitialMinPlaySeconds); 0 leaves the outcome
  /// count alone.
  double minPlaySeconds;

  IAD();
  IAD(const IAD& other);

  /// Start-up, called by the banner component once the ad network is ready.
  void IADStart();
  /// Called at the start of every success and failure sequence.
  void ShowInterstitialAd();
  void ResetNumShow() { numShow = 4; }
  void RequestAds();
  const AdWaterfall& Waterfall() const { return m_fall; }
  /// Seconds of play still to go before the cap lets an interstitial show (0: none).
  double capSecondsLeft() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  AdWaterfall m_fall{qe::AdKind::Interstitial, "HandleAdLoaded event received"};
  qe::AdNetwork* m_network = nullptr;  ///< the network subscribed to
  /// The game clock when the last interstitial left the screen; negative before any.
  double m_closedAt = -1;
  bool m_onScreen = false;  ///< one of ours is on screen (the cap starts when it closes)
};

}  // namespace Tamarow::Plus
