/*
 * Puts service completions on the current engine's real-time clock, or runs them at once when
 * there is none.
 */
#include "engine/platform/deferred_call.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace qe {

void RunLater(double realSeconds, std::weak_ptr<const char> guard, std::function<void()> fn) {
  // A NaN, infinite or negative delay counts as zero.
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->CallLater(realSeconds, true, std::move(guard), std::move(fn));
    return;
  }
  LogWarning("platform: no engine is running; a service completion runs at once");
  // No engine tests the guard on this path.
  if (!guard.expired()) fn();
}

double EngineRealTime() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->time().unscaledTime : 0.0;
}

}  // namespace qe
