#pragma once
// Desktop in-app review: no review sheet exists, so the outcome is a setting. Requests
// and launches answer a few frames later and post `review` events {action, ok}. Window
// mode fails every request (the game then uses its own rating window); the driver's
// `review ok|fail` decides the next request. A launched review shows a small review
// sheet for a moment, which the host draws (Sheet()).
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/deferred_call.h"
#include "engine/platform/review_service.h"

namespace qe {

class DesktopReviewService : public ReviewService {
 public:
  /// The error code a failed request reports.
  static constexpr const char* kUnavailable = "ReviewServiceUnavailable";
  static constexpr const char* kNoReviewInfo = "NoReviewInfo";

  /// `requestsSucceed`: how requests end unless SetNextOutcome says otherwise.
  explicit DesktopReviewService(bool requestsSucceed) : m_default(requestsSucceed) {}

  void RequestReview(ReviewCallback done) override;
  void LaunchReview(ReviewCallback done) override;

  /// How the next request ends (then back to the default).
  void SetNextOutcome(bool ok) { m_next = ok; }
  /// The words after the driver's `review`: "ok" or "fail". The error text, or empty.
  std::string RunCommand(const std::vector<std::string>& args);

  static constexpr double kSheetSeconds = 2.5;
  /// Seconds left of the review sheet on screen, when one is up.
  std::optional<double> Sheet() const;

 private:
  bool m_default;
  std::optional<bool> m_next;
  int m_reviewInfos = 0;  ///< successful requests not yet launched
  double m_sheetUntil = -1;
  LifeToken m_life;
};

}  // namespace qe
