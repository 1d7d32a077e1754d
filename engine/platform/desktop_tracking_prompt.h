#pragma once
// Desktop (and every platform other than iOS): there is no tracking prompt. Requests
// only log a warning and answer NotSupported a few frames later.
#include "engine/platform/deferred_call.h"
#include "engine/platform/tracking_prompt.h"

namespace qe {

class DesktopTrackingPrompt : public TrackingPrompt {
 public:
  bool IsSupported() const override { return false; }
  TrackingStatus Status() const override { return TrackingStatus::NotSupported; }
  void RequestAuthorization(std::function<void(TrackingStatus)> done = {}) override;

 private:
  LifeToken m_life;
};

}  // namespace qe
