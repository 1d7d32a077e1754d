#pragma once
// A scripted review service for tests: requests and launches wait until the test
// answers them.
#include <string>
#include <vector>

#include "engine/platform/review_service.h"

namespace qe {

class NullReviewService : public ReviewService {
 public:
  void RequestReview(ReviewCallback done) override { m_requests.push_back(std::move(done)); ++m_requestCount; }
  void LaunchReview(ReviewCallback done) override { m_launches.push_back(std::move(done)); ++m_launchCount; }

  /// Answers the oldest pending request; false when none is pending.
  bool CompleteRequest(bool ok, const std::string& error = "-1");
  bool CompleteLaunch(bool ok, const std::string& error = "-1");
  int PendingRequests() const { return static_cast<int>(m_requests.size()); }
  int PendingLaunches() const { return static_cast<int>(m_launches.size()); }
  int RequestCount() const { return m_requestCount; }
  int LaunchCount() const { return m_launchCount; }

 private:
  static bool Complete(std::vector<ReviewCallback>& queue, bool ok, const std::string& error);
  std::vector<ReviewCallback> m_requests;
  std::vector<ReviewCallback> m_launches;
  int m_requestCount = 0;
  int m_launchCount = 0;
};

}  // namespace qe
