#pragma once
// Interstitials between levels: counted over level outcomes, the first due at the fourth
// outcome after the ad services start, each later one two or three outcomes after the
// previous; an outcome with no ad loaded tries again at the next.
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

  IAD();
  IAD(const IAD& other);

  /// Start-up, called by the banner component once the ad network is ready.
  void IADStart();
  /// Called at the start of every success and failure sequence.
  void ShowInterstitialAd();
  void ResetNumShow() { numShow = 4; }
  void RequestAds();
  const AdWaterfall& Waterfall() const { return m_fall; }

  void Awake() override;
  void OnDestroy() override;

 private:
  AdWaterfall m_fall{qe::AdKind::Interstitial, "HandleAdLoaded event received"};
  qe::AdNetwork* m_network = nullptr;  ///< the network subscribed to
};

}  // namespace Tamarow::Plus
