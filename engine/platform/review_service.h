#pragma once
// The in-app review service: a review flow is first requested, then launched with what
// the request returned. Both answer later on the main thread.
#include <functional>
#include <string>

namespace qe {

/// `ok`, or the platform's error code in `error` (empty when ok).
using ReviewCallback = std::function<void(bool ok, const std::string& error)>;

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual void RequestReview(ReviewCallback done) = 0;
  /// Fails unless the latest request succeeded; each successful request serves one launch.
  virtual void LaunchReview(ReviewCallback done) = 0;
};

}  // namespace qe
