#pragma once
// The app-tracking-transparency prompt. Only iOS has one; elsewhere the service says it
// is not supported and the game only logs.
#include <functional>

namespace qe {

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized, NotSupported };
const char* TrackingStatusName(TrackingStatus status);

class TrackingPrompt {
 public:
  virtual ~TrackingPrompt() = default;
  virtual bool IsSupported() const = 0;
  virtual TrackingStatus Status() const = 0;
  /// Shows the permission dialog where there is one; `done` gets the status afterwards
  /// (on the main thread, later).
  virtual void RequestAuthorization(std::function<void(TrackingStatus)> done = {}) = 0;
};

}  // namespace qe
