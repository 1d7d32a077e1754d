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
  FlowLinks::RewardedReady = [] { return RAD::RADs && RAD::RADs->readyToShow(); };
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
