#pragma once
// Chooses the next tap from a view of the board. Among the taps of the coming frames
// that keep at least the style's gap, those that leave nearly the most room for the
// dots still to come on their rings; of these the first run of such taps that is
// comfortably long (else the longest), and in it either the frame with the widest gap
// (the careful player) or the middle of its touch-free window (a person's aim). A choice
// after which the next tap would find no safe moment gives way to the next best one.
#include <array>

#include "tools/level_checker/board_view.h"
#include "tools/level_checker/tap_windows.h"

namespace level_checker {

struct PlanStyle {
  float margin = 0.1f;           ///< smallest gap between dot edges a chosen tap may come to
  int earliest = 0;              ///< frames after the base before which the player cannot tap
  bool aimAtMiddle = false;      ///< aim at the middle of the window, not at its widest gap
  double comfortSeconds = 0.25;  ///< a run of good taps this long is worth waiting for
  float roomTolerance = 0.1f;    ///< taps leaving this much less than the most room are as good
  double usableSeconds = 0.07;   ///< a touch-free window narrower than this does not end a wait
};

struct Plan {
  long long tapFrame = -1;  ///< tap after this frame; -1: no good tap in view
  long long replanAt = 0;   ///< with none in view: look again after this frame
  float clearance = 0;      ///< forecast gap of the chosen frame
  TapWindow window;         ///< touch-free window around the chosen tap, seconds after the base
  double aim = 0;           ///< the moment aimed at, seconds after the base
  /// Seconds after the base at which the first usable touch-free window opens (no later
  /// than the chosen one's); -1 when no tap is in view.
  double firstOpening = -1;
};

/// Plans the tap from view `v`, looking `lookahead` frames ahead.
Plan MakePlan(const BoardView& v, const std::array<RingClock, 4>& clocks, const PlanStyle& style, int lookahead);

}  // namespace level_checker
