#include "tools/level_checker/ring_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "tools/level_checker/playfield.h"

namespace level_checker {

namespace {
/// The frame delta as the engine hands it to the tween runner (a float).
const double kFrameDelta = static_cast<double>(static_cast<float>(kFrameSeconds));
/// The tween runner's tolerance at a cycle end.
constexpr double kCycleEps = 1e-6;
constexpr float kMissDegrees = 0.01f;
}  // namespace

float AngleDelta(float a, float b) {
  float d = std::fmod(a - b + 180.f, 360.f);
  if (d < 0) d += 360.f;
  return d - 180.f;
}

RingClock::Cycle RingClock::MakeCycle(long long launch, float start) const {
  Cycle c;
  c.launch = launch;
  c.start = start;
  c.change = m_target - start;
  // The runner adds one frame delta per frame and ends the cycle at the first frame
  // whose elapsed time reaches the cycle length.
  double elapsed = 0;
  long long frames = 0;
  do {
    elapsed += kFrameDelta;
    ++frames;
  } while (elapsed + kCycleEps < m_duration);
  c.end = launch + frames;
  c.endAngle = qe::NormalizeAngle(c.start + c.change * qe::EvaluateEase(m_ease, 1.f));
  return c;
}

void RingClock::Launch(long long frame, float startAngle, float target, float cycleSeconds, qe::Ease ease) {
  m_target = target;
  m_duration = std::max(static_cast<double>(cycleSeconds), 0.0);
  m_ease = ease;
  m_cycles.clear();
  m_cycles.push_back(MakeCycle(frame, startAngle));
}

const RingClock::Cycle& RingClock::CycleFor(long long frame) const {
  // Cycles before the current one are gone; a frame at a cycle's end belongs to it.
  while (m_cycles.back().end < frame) {
    const Cycle& last = m_cycles.back();
    m_cycles.push_back(MakeCycle(last.end, last.endAngle));
  }
  for (const Cycle& c : m_cycles)
    if (frame <= c.end) return c;
  return m_cycles.back();
}

float RingClock::Render(const Cycle& c, long long frame) const {
  const long long m = frame - c.launch;
  if (m <= 0) return qe::NormalizeAngle(c.start);
  if (frame >= c.end) return c.endAngle;
  const double elapsed = static_cast<double>(m) * kFrameDelta;
  const float f = static_cast<float>(std::clamp(elapsed / m_duration, 0.0, 1.0));
  return qe::NormalizeAngle(c.start + c.change * qe::EvaluateEase(m_ease, f));
}

float RingClock::AngleAt(long long frame) const {
  if (m_cycles.empty()) return 0;
  return Render(CycleFor(frame), frame);
}

bool RingClock::CycleEndsAt(long long frame) const {
  if (m_cycles.empty()) return false;
  return CycleFor(frame).end == frame;
}

float RingClock::TurnBetween(long long from, long long to) const { return AngleDelta(AngleAt(to), AngleAt(from)); }

float RingClock::Check(long long frame, float observedAngle) {
  if (m_cycles.empty()) return 0;
  const float err = std::fabs(AngleDelta(AngleAt(frame), observedAngle));
  // Cycles that ended before this frame are no longer needed.
  while (m_cycles.size() > 1 && m_cycles.front().end < frame) m_cycles.erase(m_cycles.begin());
  if (err > kMissDegrees) {
    ++m_misses;
    m_worstError = std::max(m_worstError, err);
  }
  return err;
}

}  // namespace level_checker
