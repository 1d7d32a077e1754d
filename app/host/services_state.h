#pragma once
// The app services' part of the driver's `state`: the ad system (start-up, interstitial
// pacing, the waterfalls' picks, the reward count), the analytics gateway, the rating
// prompt, and the banner as the ad network draws it (shown, its height in pixels).
#include <nlohmann/json.hpp>

#include "engine/platform/desktop_ad_network.h"

namespace app {

void AddServicesState(const qe::AdOverlayState& overlay, nlohmann::json& state);

}  // namespace app
