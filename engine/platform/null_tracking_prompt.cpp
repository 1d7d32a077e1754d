/*
 * Holds authorization callbacks until the test answers, then runs them in order of arrival.
 */
#include "engine/platform/null_tracking_prompt.h"

namespace qe {

void NullTrackingPrompt::RequestAuthorization(std::function<void(TrackingStatus)> done) {
  ++m_requests;
  m_waiting.push_back(std::move(done));
}

int NullTrackingPrompt::Answer(TrackingStatus status) {
  if (m_supported) m_status = status;
  // Moved out first, so a request made inside a callback waits for the next answer.
  auto waiting = std::move(m_waiting);
  m_waiting.clear();
  for (auto& done : waiting)
    if (done) done(Status());
  return static_cast<int>(waiting.size());
}

}  // namespace qe
