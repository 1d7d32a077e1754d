#pragma once
// The human hand: plays a level as a careful person would, and retries it until it is
// won. When it may shoot it looks ahead like the careful player, picks a touch-free
// window that leaves room for the dots still to come, and aims at its middle; but it
// cannot aim at a moment sooner than its reaction time after the board settled, and its
// tap lands late by a little on average with a normal timing error. It never checks a
// tap before making it, so a narrow window loses games the way it loses a person's.
#include <cstdint>

#include "game/gameplay/level.h"
#include "tools/level_checker/person_play.h"

namespace level_checker {

struct HandOptions {
  double timingSigma = 0.035;     ///< spread of the tap around the moment aimed at, seconds
  double lateSeconds = 0.015;     ///< how late a tap lands on average
  double reactionSeconds = 0.3;   ///< from the moment it may shoot to the first moment it can aim at
  double comfortSeconds = 0.25;   ///< a window this long is worth waiting for
  float aimMargin = 0.02f;        ///< a window it aims at keeps at least this gap (it sees gaps, roughly)
  int maxAttempts = 40;           ///< tries of the level before it gives up
  PlayerOptions look;             ///< lookahead, give-up and time limits of each try
};

/// Tries `level` until it is won or `maxAttempts` are used up. `seed` draws the games'
/// seeds and the timing errors.
HandResult PlayByHand(const Level& level, std::uint32_t seed, const HandOptions& options = {});

}  // namespace level_checker
