#pragma once
// What the players that stand for a person share: the frame loop of one try (tap when
// the player's own judgement says so, a tap that started no shot made again, stuck
// after too long without a shot) and the retries of a level until it is won. The
// players differ only in how they pick the moment of a tap.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "game/gameplay/level.h"
#include "tools/level_checker/careful_player.h"

namespace level_checker {

class Playfield;

/// A person's way of picking the moment of its next tap.
class TapChooser {
 public:
  virtual ~TapChooser() = default;
  /// After every frame (the chooser may watch the rings).
  virtual void AfterFrame(const Playfield& field) { (void)field; }
  /// While the player may shoot and has no tap set: the frame after which it taps (at
  /// least the current one), or -1 to look again after the next frame. `readySince` is
  /// the frame since which it may shoot.
  virtual long long Choose(const Playfield& field, long long readySince) = 0;
};

/// One try of a level.
struct Attempt {
  bool won = false;
  bool stuck = false;  ///< no tap for too long: retrying will not help
  int taps = 0;
  std::string reason;
};

/// Plays the game on `field` (started, no tap made) to its end with `chooser`'s taps;
/// `look` gives the give-up and time limits.
Attempt PlayAttempt(Playfield& field, TapChooser& chooser, const PlayerOptions& look);

/// The result of a person's tries at a level.
struct HandResult {
  bool won = false;
  int attempts = 0;    ///< tries made (the winning one included)
  int taps = 0;        ///< taps of all tries
  std::string reason;  ///< why the last try was not won
};

/// Tries a level until it is won, up to `maxAttempts` times: `play` makes one try of the
/// game seeded with its first argument, with the player's own random generator (timing
/// errors) as its second. `seed` draws both.
HandResult TryUntilWon(std::uint32_t seed, int maxAttempts,
                       const std::function<Attempt(std::uint32_t gameSeed, std::mt19937& hand)>& play);

}  // namespace level_checker
