#pragma once
// The careful player: plays one game of a level to its end through the game's own code.
// Whenever it may shoot (no dot in flight, both queue heads at rest) it forecasts, for
// every frame of about one ring cycle ahead, how close a tap then would come to a
// contact and how much room it would leave for the dots still to come on that ring. Of
// the safe taps that leave nearly the most room it takes the first comfortable window
// (else the widest) and in it the frame with the widest gap, after making sure that the
// next tap will then have a safe moment too. It never taps below its safety margin; with
// no safe tap for too long it gives up (the board repeats every cycle, so it never will).
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/level.h"
#include "tools/level_checker/board_view.h"

namespace level_checker {

using Tamarow::Quennel2_Velloran::Level;
struct PlayerOptions {
  float margin = 0.1f;            ///< smallest gap between dot edges a tap may come to
  double comfortSeconds = 0.25;   ///< a window of safe taps this long is worth waiting for
  double lookaheadSeconds = 2.5;     ///< how far ahead each plan looks at least
  double maxLookaheadSeconds = 15;   ///< and at most (it looks one cycle time ahead)
  float roomTolerance = 0.1f;        ///< taps leaving this much less than the most room are as good
  double giveUpSeconds = 40;      ///< no safe tap for this long: the level is stuck
  double timeLimitSeconds = 900;  ///< simulated time a game may take at most
  double timingSigma = 0.035;     ///< spread of a person's tap timing, for the difficulty figure
  double usableSeconds = 0.07;    ///< a touch-free window narrower than this does not end a wait
};

/// One tap that shot.
struct ShotRecord {
  double time = 0;        ///< simulated seconds at the tap
  float clearance = 0;    ///< forecast smallest gap of its flights
  double window = 0;      ///< seconds of the window of touch-free tap times it lay in (1 ms steps)
  double waited = 0;      ///< seconds from ready to the tap
  double wait = 0;        ///< seconds from ready until the first usable window opened
};

struct RunResult {
  bool won = false;
  bool stuck = false;             ///< gave up: no safe tap for too long
  std::string reason;             ///< why a game was not won
  std::vector<ShotRecord> shots;
  float tightest = 0;             ///< smallest clearance of all shots (kOpenClearance if none)
  double seconds = 0;             ///< simulated seconds until the win or the end
  double difficulty = 0;          ///< sum over shots of -ln(chance a person hits the window)
  double narrowestWindow = 0;     ///< narrowest window of its taps, seconds
  double medianWindow = 0;        ///< median window of its taps, seconds
  double longestWait = 0;         ///< longest wait for a usable window, seconds
  long long frames = 0;
  int forecastMisses = 0;         ///< frames at which a ring was not where the clock said
};

/// Plays `level` with the shared generator seeded with `seed`.
RunResult PlayLevel(const Level& level, std::uint32_t seed, const PlayerOptions& options = {});
/// Plays the game on `field`'s board, from now to its end (won, lost or stuck).
RunResult PlayGame(Playfield& field, const PlayerOptions& options = {});

/// Chance that a tap aimed at the middle of a window of `windowSeconds` lands inside it.
double HitChance(double windowSeconds, double timingSigma);

}  // namespace level_checker
