/*
 * Adds the services' current values to the JSON state that the caller is building. The service
 * objects are reached through static pointers that may be null, so each is tested before it is
 * read, and the interstitial, rewarded and rate entries are left out when their object is absent.
 */
#include "app/host/services_state.h"

#include "engine/core/game_object.h"
#include "services/ad_waterfall.h"
#include "services/bad.h"
#include "services/data_manager.h"
#include "services/iad.h"
#include "services/rad.h"
#include "services/rate_us_manger.h"

namespace app {

using namespace Tamarow::Plus;

namespace {
// A negative tier means that there is no ad to show, which is reported as null rather than as a
// name.
nlohmann::json Pick(const AdWaterfall& fall) {
  const int tier = fall.AdToShow();
  return tier < 0 ? nlohmann::json(nullptr) : nlohmann::json(AdWaterfall::TierName(tier));
}
}  // namespace

void AddServicesState(const qe::AdOverlayState& overlay, nlohmann::json& s) {
  const BAD* bad = BAD::BADs;
  const IAD* iad = IAD::IADs;
  const RAD* rad = RAD::RADs;
  nlohmann::json ads{{"isStart", bad && bad->isStart}};
  if (iad)
    ads["interstitial"] = {{"numCount", iad->numCount}, {"numShow", iad->numShow}, {"adToShow", Pick(iad->Waterfall())},
                           {"ready", iad->Waterfall().AdToShowLoaded()}};
  if (rad)
    ads["rewarded"] = {{"mode", rad->mode}, {"Adstimes", rad->Adstimes}, {"adToShow", Pick(rad->Waterfall())},
                       {"ready", rad->readyToShow()}};
  s["ads"] = std::move(ads);
  s["analytics"] = {{"isReady", DataManager::instance && DataManager::instance->isReady}};
  if (const RateUsManger* rate = RateUsManger::instance)
    s["rate"] = {{"num", rate->num}, {"neverButton", rate->NeverBtn && rate->NeverBtn->activeSelf()}};
  // The banner as drawn over the game (a full-screen ad hides it while it is up).
  if (s.contains("ui") && s["ui"].is_object()) {
    // Written only into a `ui` object that is already there, so whatever fills `ui` has to run
    // before this function. A hidden banner reports height 0, whatever height the network holds.
    const bool drawn = overlay.banner && !overlay.fullscreen;
    s["ui"]["banner"] = drawn;
    s["ui"]["bannerHeight"] = drawn ? overlay.bannerHeight : 0;
  }
}

}  // namespace app
