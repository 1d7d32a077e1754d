#pragma once
// What a player sees of the board when it may shoot, and how it looks ahead: the rings'
// clocks (watched every frame), the dots on the rings and at the heads of the queues, and
// the forecast of a tap made from any frame to come. Both players (the careful one and
// the human hand) plan their taps from this view.
#include <array>
#include <vector>

#include "engine/tween/sequence.h"
#include "tools/level_checker/ring_clock.h"
#include "tools/level_checker/shot_forecast.h"

namespace Tamarow::Quennel2_Velloran {
class GameManager;
}

namespace level_checker {

class Playfield;

/// Below this a forecast value means "not known" (past the frames in view).
inline constexpr float kUnknown = -1e8f;
/// Frames a shot takes at most from the tap to the first step after its landing.
inline constexpr int kShotFrames = 16;
/// Frames from a landing until the queue has slid forward (a 0.2 s move).
inline constexpr int kSlideFrames = 12;

/// Whole frames in `seconds` (at least 1).
int Frames(double seconds);

/// The player's watch on the rings: a clock per ring, launched with each rotation cycle
/// the board starts and checked against the rings after every frame.
class RingWatch {
 public:
  /// Right after the game was created.
  explicit RingWatch(const Playfield& field);
  /// After each frame.
  void AfterFrame(const Playfield& field);
  const std::array<RingClock, 4>& clocks() const { return m_clocks; }
  /// Frames at which a ring was not where its clock said.
  int misses() const;

 private:
  void Launch(const Playfield& field, int ring);
  std::array<RingClock, 4> m_clocks;
  std::array<qe::Sequence, 4> m_seen;  ///< the board's rotation sequence of each ring
};

/// No dot in flight and both queue heads at rest.
bool ReadyToShoot(const Tamarow::Quennel2_Velloran::GameManager& gm);

/// What the player sees when it may shoot: the dots on the rings, the next two taps'
/// dots (by their colours), and the frames to come.
struct BoardView {
  long long base = 0;
  std::vector<bool> steps;  ///< frames base + 1 ... run a physics step
  std::vector<RingDot> dots;
  std::array<std::vector<QueuedShot>, 2> taps;  ///< this tap's shots, the next tap's shots
  std::array<std::array<int, 4>, 2> later{};    ///< dots still to come per ring after each tap
};

/// The view after the frame just played, with `stepFrames` frames of physics steps ahead.
BoardView Look(const Playfield& pf, int stepFrames);

/// The forecast of tap `tap` (0 this one, 1 the next) made from `offset` frames after the
/// view's base, with `landed` dots (positions at that frame) added to the rings.
ShotForecast ForecastFrom(const BoardView& v, const std::array<RingClock, 4>& clocks, int tap, int offset, int horizon,
                          const std::vector<RingDot>& landed = {});

/// Whether the tap after the one made at `delay` will find a moment with at least
/// `margin` of gap within the lookahead: the board with this tap's dots landed, once
/// the queue has slid forward.
bool NextTapHasSafeMoment(const BoardView& v, const std::array<RingClock, 4>& clocks, const ShotForecast& now,
                          int delay, int lookahead, float margin);

/// The smallest gap between dot edges that a tap made now (after the frame just played)
/// would come to, as the player forecasts it; negative: the level would be lost.
/// Needs no dot in flight and the queue heads at rest.
float TapClearance(const Playfield& field, const RingWatch& watch);

}  // namespace level_checker
