#pragma once
// How close a tap would come to ending the level. Given the board after a frame (the
// dots on the rings, the heads of the queues, the rings' clocks and which coming frames
// run a physics step), it replays a tap made after any later frame the way the game
// plays it (the shot starts at the next physics step, flies 0.1 s on a straight line,
// then turns with its ring) and the way the physics tests it (swept circles between
// the states its steps see), and returns the smallest gap between dot edges.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "tools/level_checker/ring_clock.h"

namespace level_checker {

/// Gaps wider than this count as wide open (any dot on a neighbouring ring that stands
/// on the flight line is at least this far away).
inline constexpr float kOpenClearance = 0.7f;

/// The next dot of one queue: where it waits and where it flies.
struct QueuedShot {
  qe::Vec2 start;   ///< head of the queue, at rest
  float targetY = 0;  ///< height of its ring's entry point
  int ring = 1;       ///< 1..4
  float radius = 0.5f;
};

/// A dot on a ring at the base frame.
struct RingDot {
  qe::Vec2 position;
  int ring = 1;
  float radius = 0.5f;
};

class ShotForecast {
 public:
  /// `baseFrame`: the frame just played. `stepsAhead[i]`: frame baseFrame + 1 + i runs a
  /// physics step. `clocks`: rings 1..4 at index 0..3.
  /// `laterDots[k]`: dots still to come for ring k + 1 after these shots.
  ShotForecast(long long baseFrame, std::vector<bool> stepsAhead, const std::array<RingClock, 4>& clocks,
               std::vector<QueuedShot> shots, std::vector<RingDot> dots, std::array<int, 4> laterDots);

  /// Smallest gap between dot edges (negative: touching, the level is lost) if the tap
  /// is made after frame baseFrame + `delay`, capped at kOpenClearance. Nothing is
  /// known past the steps given: such taps return -1e9.
  float Clearance(int delay) const;
  /// The frame offset at whose end the shot of a tap after base + `delay` has landed;
  /// -1 past the steps given.
  int LandingOffset(int delay) const;
  /// Room left for the dots still to come if the tap is made after baseFrame + `delay`:
  /// with the shots landed where that tap puts them and every later dot of their rings
  /// spread as evenly as the gaps allow, the smallest gap between dot edges on those rings
  /// (capped at kOpenClearance).
  float Room(int delay) const;

 private:
  struct Sample {
    int offset;  ///< frame after the base frame whose end state a step sees
  };
  /// The frame offsets whose end states the physics steps see during the shot of a tap
  /// after base + delay, and its landing offset; false past the steps given.
  bool ShotSamples(int delay, int* samples, int& count, int& land) const;
  /// The frame offset whose end state ring `ring` shows when a shot started at
  /// `shotFrame` lands at `land`.
  int RingStateAtLanding(int ring, int shotFrame, int land) const;
  float Angle(int ring, int offset) const { return m_angles[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(offset)]; }
  /// Unwrapped turn of a ring from the base frame to `offset`.
  float Turn(int ring, int offset) const { return m_unwrapped[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(offset)]; }
  qe::Vec2 TurnCosSin(int ring, int offset) const {
    return m_turnCosSin[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(offset)];
  }

  long long m_base;
  std::vector<bool> m_steps;
  std::array<std::vector<float>, 4> m_angles;     ///< ring angle at base + offset
  std::array<std::vector<float>, 4> m_unwrapped;  ///< cumulative turn since the base frame
  std::array<std::vector<qe::Vec2>, 4> m_turnCosSin;  ///< (cos, sin) of that turn
  std::array<std::vector<int>, 4> m_relaunchBefore;   ///< cycle ends at offsets <= o
  std::vector<QueuedShot> m_shots;
  std::vector<RingDot> m_dots;
  std::vector<float> m_dotAngles;  ///< polar angle of each dot at the base frame, degrees
  std::array<int, 4> m_later;
};

}  // namespace level_checker
