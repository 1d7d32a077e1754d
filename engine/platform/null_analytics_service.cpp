/*
 * Keeps events, user properties and waiting dependency checks in memory for tests to inspect.
 * Checks queue up until CompleteDependencyCheck answers them together.
 */
#include "engine/platform/null_analytics_service.h"

#include <stdexcept>

namespace qe {

void NullAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  m_checks.push_back(std::move(done));
}

int NullAnalyticsService::CompleteDependencyCheck(DependencyStatus status) {
  // Moved out so that a callback may queue a new check, which then waits for the next answer.
  auto checks = std::move(m_checks);
  m_checks.clear();
  // Set before the callbacks run; a later status other than Available does not clear it.
  if (status == DependencyStatus::Available) m_ready = true;
  for (auto& done : checks)
    if (done) done(status);
  return static_cast<int>(checks.size());
}

void NullAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
  for (auto& [n, v] : m_userProperties)
    if (n == name) {
      v = value;
      return;
    }
  m_userProperties.emplace_back(name, value);
}

std::string NullAnalyticsService::UserProperty(std::string_view name) const {
  for (const auto& [n, v] : m_userProperties)
    if (n == name) return v;
  return {};
}

void NullAnalyticsService::Send(const AnalyticsEvent& event) {
  // Throws even when collection is off; otherwise events sent while it is off are dropped.
  if (m_throws) throw std::runtime_error("analytics service failure");
  if (m_collect) m_events.push_back(event);
}

std::vector<std::string> NullAnalyticsService::EventNames() const {
  std::vector<std::string> names;
  for (const auto& e : m_events) names.push_back(e.name);
  return names;
}

}  // namespace qe
