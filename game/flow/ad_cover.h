#pragma once
// While a full-screen ad (interstitial or rewarded video) covers the screen the game
// stands still: its clock stops, its sounds pause and no tap reaches the board (the tap
// gate's "ad" reason). All comes back when the ad leaves the screen. Sits on the scene's
// services object, beside the ad components.
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/component.h"
#include "engine/platform/ad_network.h"

namespace Tamarow::Quennel2_Velloran {

class AdCover : public qe::ComponentOf<AdCover> {
 public:
  /// True while a full-screen ad is on screen.
  bool covered() const { return m_covered; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Cover(const qe::AdUnit& unit);
  void Uncover(const qe::AdUnit& unit);

  qe::AdNetwork* m_network = nullptr;  ///< the network subscribed to
  bool m_covered = false;
  float m_timeScale = 1;                 ///< the clock's rate before the ad
  std::vector<qe::VoiceId> m_paused;     ///< voices the ad paused
};

}  // namespace Tamarow::Quennel2_Velloran
