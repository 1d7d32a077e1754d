/*
 * Simulates the two-step review flow: a successful request banks one review info, and a launch
 * spends it. Both answer through deferred calls and post their outcome to the journal before
 * invoking the callback.
 */
#include "engine/platform/desktop_review_service.h"

#include "engine/core/journal.h"
#include "engine/core/log.h"

namespace qe {

void DesktopReviewService::RequestReview(ReviewCallback done) {
  // A forced outcome serves one request; after the reset the default applies again.
  const bool ok = m_next.value_or(m_default);  // decided when asked, so a later `review` is for the next one
  m_next.reset();
  RunLater(kFewFrames, m_life.Watch(), [this, ok, done = std::move(done)] {
    if (ok) ++m_reviewInfos;
    PostEvent("review", {{"action", "request"}, {"ok", ok}});
    if (done) done(ok, ok ? std::string() : std::string(kUnavailable));
  });
}

void DesktopReviewService::LaunchReview(ReviewCallback done) {
  RunLater(kFewFrames, m_life.Watch(), [this, done = std::move(done)] {
    // Tested when the deferred call runs. After one successful request, the first launch succeeds
    // and a second gets kNoReviewInfo.
    const bool ok = m_reviewInfos > 0;
    if (ok) {
      --m_reviewInfos;
      LogInfo("review: the simulated review sheet was shown and dismissed");
      m_sheetUntil = EngineRealTime() + kSheetSeconds;
    }
    PostEvent("review", {{"action", "launch"}, {"ok", ok}});
    if (done) done(ok, ok ? std::string() : std::string(kNoReviewInfo));
  });
}

// Nothing closes the sheet explicitly; it expires once real time reaches m_sheetUntil.
std::optional<double> DesktopReviewService::Sheet() const {
  const double left = m_sheetUntil - EngineRealTime();
  if (left <= 0) return std::nullopt;
  return left;
}

std::string DesktopReviewService::RunCommand(const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0] != "ok" && args[0] != "fail")) return "review: expected 'ok' or 'fail'";
  SetNextOutcome(args[0] == "ok");
  return {};
}

}  // namespace qe
