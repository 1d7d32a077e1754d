#pragma once
// The app services' part of the driver's `state`: the ad system (start-up, interstitial
// pacing, the waterfalls' picks, the reward count), the analytics gateway, the rating
// prompt, and whether the banner is on screen.
#include <nlohmann/json.hpp>

namespace app {

void AddServicesState(nlohmann::json& state);

}  // namespace app
