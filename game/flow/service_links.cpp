#include "game/flow/service_links.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/ad_network.h"
#include "engine/platform/device_info.h"
#include "engine/platform/platform_services.h"
#include "game/flow/flow_links.h"
#include "game/flow/unlock_manager.h"
#include "game/gameplay/game_links.h"
#include "services/bad.h"
#include "services/iad.h"
#include "services/rad.h"
#include "services/rate_us_manger.h"

namespace Tamarow::Quennel2_Velloran {

using Plus::BAD;
using Plus::IAD;
using Plus::RAD;
using Plus::RateUsManger;

namespace {
bool AdsStarted() { return BAD::BADs && BAD::BADs->isStart; }
}  // namespace

void ServiceLinks::Awake() {
  GameLinks::AdsReady = AdsStarted;
  GameLinks::ShowInterstitialAd = [] { if (IAD::IADs) IAD::IADs->ShowInterstitialAd(); };
  GameLinks::RateUIAutoShow = [] { if (RateUsManger::instance) RateUsManger::instance->RateUIAutoShow(); };
  FlowLinks::AdsStarted = AdsStarted;
  // The lock button asks only after five failures in a row. With no video loaded then, a
  // new waterfall is asked for the next build: a failed load is not retried on its own,
  // so a network that had no fill at start would keep the button away for the whole run.
  FlowLinks::RewardedReady = [] {
    if (!RAD::RADs) return false;
    if (RAD::RADs->readyToShow()) return true;
    RAD::RADs->RequestAds();
    return false;
  };
  FlowLinks::ShowRewardedForUnlock = [] { if (RAD::RADs) RAD::RADs->PlayUnlcokVideo(); };
  RAD::UnlockNext = [] { if (UnlockManager::Instance) UnlockManager::Instance->UnlockNext(); };
  // A requested banner gets its room before it loads (50 density-independent pixels,
  // at most a tenth of the screen), so the queue never moves under it.
  GameLinks::BannerHeightPixels = [] {
    if (!BAD::BADs || !BAD::BADs->HasBanner()) return 0;
    const int loaded = qe::Platform::Ads().BannerHeightPixels(BAD::BADs->adUnitId);
    const int expected = qe::ConventionalBannerHeight(qe::Platform::Device());
    return 5 + std::max(loaded, expected);  // the strip's backdrop adds 5
  };
}

void ServiceLinks::OnDestroy() {
  GameLinks::AdsReady = {};
  GameLinks::ShowInterstitialAd = {};
  GameLinks::RateUIAutoShow = {};
  FlowLinks::AdsStarted = {};
  FlowLinks::RewardedReady = {};
  FlowLinks::ShowRewardedForUnlock = {};
  RAD::UnlockNext = {};
  GameLinks::BannerHeightPixels = {};
}

}  // namespace Tamarow::Quennel2_Velloran
