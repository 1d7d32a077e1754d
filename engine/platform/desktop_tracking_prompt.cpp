/*
 * Answers a tracking request with a logged warning and, when a callback was given, a NotSupported
 * result through RunLater.
 */
#include "engine/platform/desktop_tracking_prompt.h"

#include "engine/core/log.h"

namespace qe {

void DesktopTrackingPrompt::RequestAuthorization(std::function<void(TrackingStatus)> done) {
  LogWarning("tracking: the permission dialog cannot be shown: the platform is not iOS");
  if (!done) return;
  RunLater(kFewFrames, m_life.Watch(), [done = std::move(done)] { done(TrackingStatus::NotSupported); });
}

}  // namespace qe
