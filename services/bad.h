#pragma once
// The banner at the bottom of the screen, and the start-up of the whole ad system: the
// network is initialized, the banner requested at once, and once the network is ready
// the interstitial and rewarded components start and `isStart` goes up.
#include <string>

#include "engine/core/component.h"
#include "engine/platform/deferred_call.h"

namespace qe {
class GameObject;
struct AdUnit;
class AdNetwork;
}  // namespace qe

namespace Tamarow::Plus {

class BAD : public qe::ComponentOf<BAD> {
 public:
  static inline BAD* BADs = nullptr;

  std::string adUnitId;
  /// The ad services have started; gameplay counts interstitials and offers the lock
  /// button only from then on.
  bool isStart = false;
  qe::GameObject* bannerImg = nullptr;  ///< backdrop behind the banner (a UI image)
  qe::GameObject* canvasObj = nullptr;  ///< the canvas that scales the backdrop
  float canvasSize = 1;                 ///< canvas units per screen pixel

  BAD();
  BAD(const BAD& other);

  /// The banner view exists (it has been requested).
  bool HasBanner() const { return m_bannerRequested; }

  void Awake() override;
  void OnEnable() override;
  /// Refits the backdrop when the screen changed shape.
  void LateUpdate() override;
  void OnDestroy() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  void RequestBanner();
  void HandleInitialized();
  void ShowBackdrop();
  void HideBackdrop();
  /// Canvas units per screen pixel, for the screen as it is now.
  void MeasureCanvas();

  bool m_started = false;
  int m_measuredWidth = 0, m_measuredHeight = 0;  ///< the screen of the last measure
  bool m_bannerRequested = false;
  qe::AdNetwork* m_network = nullptr;  ///< the network subscribed to
  qe::LifeToken m_life;
};

}  // namespace Tamarow::Plus
