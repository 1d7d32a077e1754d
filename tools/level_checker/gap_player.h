#pragma once
// The gap watcher: a second person-like player, who knows nothing of the windows to
// come. When it may shoot it looks at the board as it is: the dots on the rings, how
// fast each ring turns at that moment, and where the shots will fly. It takes each ring
// to go on at the speed it sees, finds the moment at which the shots would meet the
// largest gap (the widest clearance at the target ring's entry point and at every ring
// the flight crosses, each taken as the time the gap stays open at the speed the ring
// turns there), and aims its tap one flight earlier. It judges again every frame
// until the tap is its commitment time away, then commits; its tap lands with the same
// lateness and spread as the human hand's. A ring that speeds up, slows down or swings
// back after that moment surprises it, as it surprises a person.
#include <cstdint>

#include "game/gameplay/level.h"
#include "tools/level_checker/person_play.h"

namespace level_checker {

struct GapOptions {
  double timingSigma = 0.035;    ///< spread of the tap around the moment aimed at, seconds
  double lateSeconds = 0.015;    ///< how late a tap lands on average
  double reactionSeconds = 0.3;  ///< from the moment it may shoot to the first moment it can aim at
  double commitSeconds = 0.15;   ///< its last judgement comes this long before the tap it aims at
  double flightSeconds = 0.11;   ///< the lead it gives a shot: the wait for the shot to start and its flight
  double horizonSeconds = 4.0;   ///< looks this far ahead at most (about one turn of a ring)
  double aimSlack = 0.01;        ///< a gap it aims at gives the shot at least this much room in time, seconds
  int maxAttempts = 40;          ///< tries of the level before it gives up
  PlayerOptions look;            ///< give-up and time limits of each try
};

/// Tries `level` until it is won or `maxAttempts` are used up. `seed` draws the games'
/// seeds (the same as the human hand's for the same seed) and the timing errors.
HandResult PlayByGaps(const Level& level, std::uint32_t seed, const GapOptions& options = {});

}  // namespace level_checker
