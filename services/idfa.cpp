/*
 * Passes the start-up status read and the on-demand permission dialog to the platform's tracking
 * prompt; both outcomes end in a log line, with no result kept or handed on.
 */
#include "services/idfa.h"

#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/tracking_prompt.h"

namespace Tamarow::Plus {

void IDFA::OnEnable() {
  // A component can be enabled many times; the flag limits the status read to the first. A copy
  // starts with its own flag unset.
  if (m_queried) return;
  m_queried = true;
  qe::TrackingPrompt& prompt = qe::Platform::Tracking();
  if (!prompt.IsSupported()) {
    qe::LogInfo("IDFA: the tracking authorization status is not queried: this platform is not iOS");
    return;
  }
  qe::LogInfo("IDFA: tracking authorization status {}", qe::TrackingStatusName(prompt.Status()));
}

void IDFA::RequestAuthorizationTracking() {
  qe::TrackingPrompt& prompt = qe::Platform::Tracking();
  if (!prompt.IsSupported()) {
    qe::LogWarning("IDFA: the tracking permission dialog cannot be requested: this platform is not iOS");
    return;
  }
  prompt.RequestAuthorization([](qe::TrackingStatus status) {
    qe::LogInfo("IDFA: tracking authorization status {}", qe::TrackingStatusName(status));
  });
}

}  // namespace Tamarow::Plus
