#include "services/rad.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/store/active_store.h"
#include "engine/store/kv_store.h"
#include "services/ad_settings.h"
#include "services/data_manager.h"
#include "services/game_keys.h"
#include "services/iad.h"

namespace Tamarow::Plus {

RAD::RAD()
    : adUnitIdHigh(AdSettings::RewardedHigh), adUnitIdMiddle(AdSettings::RewardedMiddle), adUnitIdAll(AdSettings::RewardedAll) {}

// A copy starts with no ads of its own: the waterfall is state, not a setting.
RAD::RAD(const RAD& other)
    : ComponentOf(other),
      mode(other.mode),
      Adstimes(other.Adstimes),
      adUnitIdHigh(other.adUnitIdHigh),
      adUnitIdMiddle(other.adUnitIdMiddle),
      adUnitIdAll(other.adUnitIdAll) {}

void RAD::Awake() {
  RADs = this;
  m_network = &qe::Platform::Ads();
  m_network->OnLoaded().Subscribe([this](const qe::AdUnit& unit) { m_fall.HandleLoaded(unit); }, this);
  m_network->OnRewardEarned().Subscribe([this](const qe::AdUnit& unit, const qe::AdReward&) { HandleRewarded(unit); },
                                        this);
  m_network->OnClosed().Subscribe([this](const qe::AdUnit& unit) { HandleClosed(unit); }, this);
}

void RAD::OnDestroy() {
  // A network that is no longer installed went away with its subscribers.
  if (m_network == &qe::Platform::Ads()) {
    m_network->OnLoaded().UnsubscribeOwner(this);
    m_network->OnRewardEarned().UnsubscribeOwner(this);
    m_network->OnClosed().UnsubscribeOwner(this);
  }
  if (RADs == this) RADs = nullptr;
}

void RAD::RADStart() {
  qe::Platform::Ads().SetUserConsent(true);
  RequestAds();
  // The stored count is of rewards already sent; the first of this run takes the next
  // number after it, one more than the stored value.
  const int stored = qe::ActiveStore().GetInt(GameKeys::AdsTimes, 0);
  if (stored != 0) Adstimes = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
}

void RAD::RequestAds() { m_fall.RequestAds(*this, {adUnitIdHigh, adUnitIdMiddle, adUnitIdAll}); }

void RAD::ShowRewardBasedVideo() {
  if (!m_fall.ShowAdToShow()) qe::LogInfo("Reward based video ad is not ready yet");
  RequestAds();
}

void RAD::PlayUnlcokVideo() {
  mode = 0;
  ShowRewardBasedVideo();
}

void RAD::HandleRewarded(const qe::AdUnit& unit) {
  if (!m_fall.Owns(unit)) return;
  qe::LogInfo("========HandleRewardBasedVideoRewarded========");
  // The unlock and its celebration wait until the video has left the screen.
  if (mode == 0) m_unlockOnClose = true;
  if (IAD::IADs) IAD::IADs->numShow += 1;
  if (DataManager::instance) {
    DataManager::instance->DataUpload("Ads" + std::to_string(Adstimes));
    DataManager::instance->DataUpload("Mode" + std::to_string(mode));
  }
  if (Adstimes < std::numeric_limits<int>::max()) ++Adstimes;
  qe::ActiveStore().SetInt(GameKeys::AdsTimes, Adstimes);
  RequestAds();
}

void RAD::HandleClosed(const qe::AdUnit& unit) {
  if (!m_fall.Owns(unit)) return;
  qe::LogInfo("HandleRewardedAdClosed event received");
  if (m_unlockOnClose) {
    m_unlockOnClose = false;
    if (UnlockNext) UnlockNext();
  }
  RequestAds();
}

}  // namespace Tamarow::Plus
