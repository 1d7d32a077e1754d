#pragma once
// The analytics service: named events with at most one parameter, and a dependency
// check that must succeed before the game opens its analytics gateway.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace qe {

/// The outcome of the dependency check, as analytics SDKs report it.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdateRequired,
  UnavailableOther,  ///< also the status before the check has completed
};
const char* DependencyStatusName(DependencyStatus status);

/// No value (an event without a parameter), an integer, a number or a text.
using AnalyticsValue = std::variant<std::monostate, std::int64_t, double, std::string>;

struct AnalyticsEvent {
  std::string name;
  std::string param;     ///< empty when the event has no parameter
  AnalyticsValue value;  ///< monostate when the event has no parameter
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  /// Checks (and on phones repairs) what the service needs; `done` runs on the main
  /// thread a few frames later with the status.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  /// True once a dependency check has found the service available.
  virtual bool IsReady() const = 0;
  virtual void SetCollectionEnabled(bool on) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetUserId(std::string_view id) = 0;

  void LogEvent(std::string_view name) { Send({std::string(name), {}, {}}); }
  void LogEvent(std::string_view name, std::string_view param, int value) {
    Send({std::string(name), std::string(param), std::int64_t{value}});
  }
  void LogEvent(std::string_view name, std::string_view param, std::int64_t value) {
    Send({std::string(name), std::string(param), value});
  }
  void LogEvent(std::string_view name, std::string_view param, double value) {
    Send({std::string(name), std::string(param), value});
  }
  void LogEvent(std::string_view name, std::string_view param, std::string_view value) {
    Send({std::string(name), std::string(param), std::string(value)});
  }
  void LogEvent(std::string_view name, std::string_view param, const char* value) {
    LogEvent(name, param, std::string_view(value));
  }

 protected:
  /// Records one event (events while collection is off are dropped by implementations).
  virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace qe
