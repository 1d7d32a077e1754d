/*
 * Plays one try of a level frame by frame, then repeats tries with new game seeds until one is
 * won. Each pass of the frame loop checks for an end, notes whether a shot has left the queues,
 * lets the chooser plan or make a tap, and then steps the board. The retry loop relies on the
 * try's tap count and stuck flag to decide whether another try is worthwhile.
 */
#include "tools/level_checker/person_play.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/gameplay/game_manager.h"
#include "tools/level_checker/board_view.h"
#include "tools/level_checker/playfield.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

namespace {

std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

}  // namespace

Attempt PlayAttempt(Playfield& pf, TapChooser& chooser, const PlayerOptions& look) {
  Attempt a;
  GameManager& gm = pf.game();
  if (gm.isGameOver) {
    a.reason = "the level could not be built";
    return a;
  }
  const int giveUp = Frames(look.giveUpSeconds);
  // In readySince and tapFrame, -1 means not set.
  long long readySince = -1, lastShotFrame = pf.frame(), tapFrame = -1;
  int pendingTap = 0;
  std::size_t queued = gm.BottomDotsList.size() + gm.TopDotsList.size();
  for (;;) {
    if (pf.won()) {
      a.won = true;
      break;
    }
    if (pf.lost()) {
      a.reason = fmt::format("lost at {:.2f} s after tap {}", pf.simulatedSeconds(), a.taps);
      break;
    }
    // The wait runs from the last queue change, not the last tap, so taps that start no shot
    // cannot postpone giving up.
    if (pf.simulatedSeconds() > look.timeLimitSeconds || pf.frame() - lastShotFrame > giveUp) {
      a.stuck = true;
      a.reason = fmt::format("no window to aim at for {:.0f} s after tap {}", look.giveUpSeconds, a.taps);
      break;
    }
    const std::size_t nowQueued = gm.BottomDotsList.size() + gm.TopDotsList.size();
    if (nowQueued != queued) {
      queued = nowQueued;
      pendingTap = 0;
      lastShotFrame = pf.frame();
    }
    if (pendingTap == 0 && ReadyToShoot(gm)) {
      if (readySince < 0) readySince = pf.frame();
      if (tapFrame < 0) tapFrame = chooser.Choose(pf, readySince);
      if (tapFrame >= 0 && pf.frame() >= tapFrame) {
        pf.Tap();
        ++a.taps;
        // Counts 2, 3, 4, 5 after the next four steps, so a new tap is possible after the fourth
        // unless a queue change clears it sooner.
        pendingTap = 1;
        tapFrame = -1;
      }
    } else if (pendingTap == 0) {
      // Readiness was lost, so the planned tap is dropped and chosen afresh later.
      readySince = -1;
      tapFrame = -1;
    }
    pf.Step();
    // A tap that started no shot (it comes at the next physics step) is made again.
    if (pendingTap > 0 && ++pendingTap > 4) pendingTap = 0;
    chooser.AfterFrame(pf);
  }
  return a;
}

HandResult TryUntilWon(std::uint32_t seed, int maxAttempts,
                       const std::function<Attempt(std::uint32_t gameSeed, std::mt19937& hand)>& play) {
  HandResult r;
  // Seeded once outside the loop, so timing errors continue across tries instead of repeating.
  std::mt19937 hand(Mix(seed, 0x68616e64u));
  for (int attempt = 1; attempt <= std::max(1, maxAttempts); ++attempt) {
    const Attempt a = play(Mix(seed, static_cast<std::uint32_t>(attempt)), hand);
    r.attempts = attempt;
    r.taps += a.taps;
    if (a.won) {
      r.won = true;
      r.reason.clear();
      return r;
    }
    r.reason = a.reason;
    // A level it cannot find a window in, or that is lost before any tap, stays so on the next try.
    if (a.stuck || a.taps == 0) break;
  }
  return r;
}

}  // namespace level_checker
