/*
 * Answers waiting review callbacks oldest first, one per call, with requests and launches in
 * separate queues.
 */
#include "engine/platform/null_review_service.h"

namespace qe {

bool NullReviewService::Complete(std::vector<ReviewCallback>& queue, bool ok, const std::string& error) {
  if (queue.empty()) return false;
  // Taken off the queue before it runs, so a callback may queue another request itself.
  ReviewCallback done = std::move(queue.front());
  queue.erase(queue.begin());
  if (done) done(ok, ok ? std::string() : error);
  return true;
}

bool NullReviewService::CompleteRequest(bool ok, const std::string& error) { return Complete(m_requests, ok, error); }
bool NullReviewService::CompleteLaunch(bool ok, const std::string& error) { return Complete(m_launches, ok, error); }

}  // namespace qe
