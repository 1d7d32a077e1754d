#pragma once
// Analytics start-up: the service's dependency check, then its initialization, which
// opens the game's analytics gateway (DataManager::isReady). A failed check leaves the
// gateway closed for the run.
#include <string>

#include "engine/core/component.h"
#include "engine/platform/analytics_service.h"
#include "engine/platform/deferred_call.h"

namespace Tamarow::Plus {

class AnalyticsManager : public qe::ComponentOf<AnalyticsManager> {
 public:
  /// The user property for how the player signed up, and the value the game sets.
  static constexpr const char* kSignUpMethodProperty = "sign_up_method";
  static constexpr const char* kSignUpMethod = "Google";

  qe::DependencyStatus dependencyStatus = qe::DependencyStatus::UnavailableOther;
  bool analyticsInitialized = false;

  AnalyticsManager() = default;
  AnalyticsManager(const AnalyticsManager& other) : ComponentOf(other) {}

  /// The device's identifier (asked a second time when the first read throws).
  static std::string GetDeviceID();

  void OnEnable() override;

 private:
  void InitializeAnalytics();

  bool m_checked = false;
  qe::LifeToken m_life;
};

}  // namespace Tamarow::Plus
