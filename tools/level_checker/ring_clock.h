#pragma once
// Where a ring will stand in the frames to come. The board turns each ring by cycles:
// one tween from the ring's current angle to a fixed target angle over the level's cycle
// time on its curve, relaunched from wherever it ended when a cycle completes. A player
// who has watched the rings knows this motion; the clock repeats it frame by frame as
// the tween runner plays it, and checks its forecast against the ring every frame.
#include <cstdint>
#include <vector>

#include "engine/tween/ease.h"

namespace level_checker {

class RingClock {
 public:
  /// A cycle launched during frame `frame` (so first moved in the next one), from
  /// `startAngle` towards the absolute angle `target`.
  void Launch(long long frame, float startAngle, float target, float cycleSeconds, qe::Ease ease);

  /// The ring's world angle in [0, 360) at the end of frame `frame` (not before the
  /// current cycle's launch frame).
  float AngleAt(long long frame) const;
  /// Turn in degrees from the end of frame `from` to the end of frame `to` (the short
  /// way, as a physics step sees it), for nearby frames.
  float TurnBetween(long long from, long long to) const;

  /// Whether a cycle ends (and the next is launched) during frame `frame`.
  bool CycleEndsAt(long long frame) const;

  /// Compares the forecast with the ring's angle after frame `frame`; returns the error
  /// in degrees (0 when they agree).
  float Check(long long frame, float observedAngle);
  /// Frames at which the forecast and the ring disagreed by more than a hundredth of a degree.
  int misses() const { return m_misses; }
  float worstError() const { return m_worstError; }

 private:
  struct Cycle {
    long long launch = 0;  ///< frame during which the cycle was created
    long long end = 0;     ///< frame at which it shows its end value (and the next is launched)
    float start = 0;
    float change = 0;
    float endAngle = 0;  ///< normalised angle shown at `end`
  };
  /// The cycle that shows frame `frame`, extending the list of forecast cycles as needed.
  const Cycle& CycleFor(long long frame) const;
  Cycle MakeCycle(long long launch, float start) const;
  float Render(const Cycle& c, long long frame) const;

  float m_target = 0;
  double m_duration = 1;
  qe::Ease m_ease = qe::Ease::Linear;
  mutable std::vector<Cycle> m_cycles;  ///< the current cycle, then forecast ones
  int m_misses = 0;
  float m_worstError = 0;
};

/// Signed difference a - b folded into [-180, 180).
float AngleDelta(float a, float b);

}  // namespace level_checker
