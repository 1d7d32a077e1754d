#include "game/flow/service_links.h"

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
}

void ServiceLinks::OnDestroy() {
  GameLinks::AdsReady = {};
  GameLinks::ShowInterstitialAd = {};
  GameLinks::RateUIAutoShow = {};
  FlowLinks::AdsStarted = {};
  FlowLinks::RewardedReady = {};
  FlowLinks::ShowRewardedForUnlock = {};
  RAD::UnlockNext = {};
}

}  // namespace Tamarow::Quennel2_Velloran
