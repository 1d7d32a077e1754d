/*
 * Runs the analytics dependency check once, and on success identifies the user and opens the
 * gateway for events. OnEnable starts the check, whose callback calls InitializeAnalytics or logs
 * the failed status.
 */
#include "services/analytics_manager.h"

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/platform/platform_services.h"
#include "services/data_manager.h"

namespace Tamarow::Plus {

std::string AnalyticsManager::GetDeviceID() {
  try {
    return qe::Platform::Device().UniqueId();
  } catch (const std::exception&) {
    try {
      return qe::Platform::Device().UniqueId();
    } catch (const std::exception&) {
      qe::LogError("AnalyticsManager: the device identifier could not be read");
      return {};
    }
  }
}

void AnalyticsManager::OnEnable() {
  if (m_checked) return;  // once, when the component is first enabled
  m_checked = true;
  // The answer may come after this component is gone; the expired token then stops the callback
  // before it touches a member.
  qe::Platform::Analytics().CheckAndFixDependenciesAsync([this, alive = m_life.Watch()](qe::DependencyStatus status) {
    if (alive.expired()) return;
    dependencyStatus = status;
    if (status == qe::DependencyStatus::Available) {
      InitializeAnalytics();
    } else {
      qe::LogError("Could not resolve all analytics dependencies: {}", qe::DependencyStatusName(status));
    }
  });
}

void AnalyticsManager::InitializeAnalytics() {
  qe::AnalyticsService& analytics = qe::Platform::Analytics();
  analytics.SetCollectionEnabled(true);
  analytics.SetUserProperty(kSignUpMethodProperty, kSignUpMethod);
  analytics.SetUserId(GetDeviceID());
  analyticsInitialized = true;
  // Opened last, so that events let through already have the user property and identifier set.
  // DataManager must exist by now, since this class does not try again.
  if (DataManager::instance) DataManager::instance->isReady = true;
}

}  // namespace Tamarow::Plus
