#pragma once
// A scripted tracking prompt for tests: supported or not as the test says; requests
// wait until the test answers them.
#include <functional>
#include <vector>

#include "engine/platform/tracking_prompt.h"

namespace qe {

class NullTrackingPrompt : public TrackingPrompt {
 public:
  bool IsSupported() const override { return m_supported; }
  TrackingStatus Status() const override { return m_supported ? m_status : TrackingStatus::NotSupported; }
  void RequestAuthorization(std::function<void(TrackingStatus)> done = {}) override;

  void SetSupported(bool supported) { m_supported = supported; }
  void SetStatus(TrackingStatus status) { m_status = status; }
  /// The user answers the dialog: the status becomes `status` and the requests are told.
  /// Returns how many requests were waiting.
  int Answer(TrackingStatus status);
  int RequestCount() const { return m_requests; }

 private:
  std::vector<std::function<void(TrackingStatus)>> m_waiting;
  TrackingStatus m_status = TrackingStatus::NotDetermined;
  bool m_supported = false;
  int m_requests = 0;
};

}  // namespace qe
