#pragma once
// A recording analytics service for tests: events are kept in memory, and dependency
// checks wait until the test answers them.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/analytics_service.h"

namespace qe {

class NullAnalyticsService : public AnalyticsService {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  bool IsReady() const override { return m_ready; }
  void SetCollectionEnabled(bool on) override { m_collect = on; }
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void SetUserId(std::string_view id) override { m_userId = id; }

  /// Answers every pending dependency check with `status`. Returns how many there were.
  int CompleteDependencyCheck(DependencyStatus status);
  int PendingChecks() const { return static_cast<int>(m_checks.size()); }
  /// Makes the next events throw std::runtime_error, as a failing SDK call may.
  void SetThrows(bool throws) { m_throws = throws; }

  const std::vector<AnalyticsEvent>& Events() const { return m_events; }
  /// The names of the events, in order.
  std::vector<std::string> EventNames() const;
  void ClearEvents() { m_events.clear(); }
  bool CollectionEnabled() const { return m_collect; }
  const std::string& UserId() const { return m_userId; }
  std::string UserProperty(std::string_view name) const;

 protected:
  void Send(const AnalyticsEvent& event) override;

 private:
  std::vector<std::function<void(DependencyStatus)>> m_checks;
  std::vector<AnalyticsEvent> m_events;
  std::vector<std::pair<std::string, std::string>> m_userProperties;
  std::string m_userId;
  bool m_ready = false;
  bool m_collect = true;
  bool m_throws = false;
};

}  // namespace qe
