#include "services/iad.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/platform_services.h"
#include "services/ad_settings.h"

namespace Tamarow::Plus {

IAD::IAD()
    : adUnitIdHigh(AdSettings::InterstitialHigh),
      adUnitIdMiddle(AdSettings::InterstitialMiddle),
      adUnitIdAll(AdSettings::InterstitialAll),
      minPlaySeconds(AdSettings::InterstitialMinPlaySeconds) {}

// A copy starts with no ads of its own: the waterfall is state, not a setting.
IAD::IAD(const IAD& other)
    : ComponentOf(other),
      numCount(other.numCount),
      numShow(other.numShow),
      adUnitIdHigh(other.adUnitIdHigh),
      adUnitIdMiddle(other.adUnitIdMiddle),
      adUnitIdAll(other.adUnitIdAll),
      minPlaySeconds(other.minPlaySeconds) {}

void IAD::Awake() {
  IADs = this;
  m_network = &qe::Platform::Ads();
  m_network->OnLoaded().Subscribe([this](const qe::AdUnit& unit) { m_fall.HandleLoaded(unit); }, this);
  m_network->OnClosed().Subscribe(
      [this](const qe::AdUnit& unit) {
        if (!m_onScreen || !m_fall.Owns(unit)) return;
        m_onScreen = false;
        m_closedAt = gameObject().engine().time().time;
      },
      this);
}

void IAD::OnDestroy() {
  // A network that is no longer installed went away with its subscribers.
  if (m_network == &qe::Platform::Ads()) {
    m_network->OnLoaded().UnsubscribeOwner(this);
    m_network->OnClosed().UnsubscribeOwner(this);
  }
  if (IADs == this) IADs = nullptr;
}

void IAD::IADStart() {
  numCount = 0;
  numShow = 4;
  qe::Platform::Ads().SetUserConsent(true);
  RequestAds();
}

void IAD::RequestAds() { m_fall.RequestAds(*this, {adUnitIdHigh, adUnitIdMiddle, adUnitIdAll}); }

double IAD::capSecondsLeft() const {
  if (minPlaySeconds <= 0) return 0;
  if (m_onScreen) return minPlaySeconds;
  if (m_closedAt < 0) return 0;
  const double played = gameObject().engine().time().time - m_closedAt;
  return played >= minPlaySeconds ? 0 : minPlaySeconds - played;
}

void IAD::ShowInterstitialAd() {
  ++numCount;
  if (numCount < numShow) return;
  // Due by the count but too soon after the last one: the count stands, so the first
  // outcome after the cap shows it.
  if (capSecondsLeft() > 0) return;
  // No ad, or the network would not show it: the count stands, so the next outcome
  // tries again.
  if (!m_fall.ShowAdToShow()) {
    RequestAds();
    return;
  }
  m_onScreen = true;
  OnInterstitialShown.Invoke();
  RequestAds();
  numCount = qe::SharedRandom().Range(1, 3);  // 1 or 2
  numShow = 4;
}

}  // namespace Tamarow::Plus
