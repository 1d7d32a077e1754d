/*
 * Simulates a person playing a level with imperfect timing, over as many tries as the options
 * allow. PlayByHand derives a game seed for each try and passes it to PlayOnce, which runs one
 * game frame by frame on its own Playfield. There a plan picks a moment to aim at, a random error
 * shifts it, and the tap is made when that frame comes. Only a change in the queue sizes proves
 * that the tap shot.
 */
#include "tools/level_checker/hand_player.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <fmt/format.h>

#include "game/gameplay/game_manager.h"
#include "tools/level_checker/playfield.h"
#include "tools/level_checker/tap_planner.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

namespace {

// Unsigned arithmetic wraps by definition, so the same pair gives the same seed on every run and a
// try can be replayed.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

struct Attempt {
  bool won = false;
  bool stuck = false;
  int taps = 0;
  std::string reason;
};

Attempt PlayOnce(const Level& level, std::uint32_t gameSeed, std::mt19937& hand, const HandOptions& o) {
  Attempt a;
  Playfield pf(level);
  pf.Start(gameSeed);
  GameManager& gm = pf.game();
  // Leaves with no taps counted, which makes PlayByHand stop instead of retrying.
  if (gm.isGameOver) {
    a.reason = "the level could not be built";
    return a;
  }
  RingWatch watch(pf);
  const PlayerOptions& look = o.look;
  // With the default limits a rotateDelay of 4 gives 4.5 s, a delay of 1 is raised to 2.5 s and
  // one of 20 is cut to 15 s.
  const int lookahead = Frames(std::clamp(static_cast<double>(gm.LEVEL.rotateDelay) + 0.5, look.lookaheadSeconds,
                                          look.maxLookaheadSeconds));
  const int viewFrames = 2 * (lookahead + kShotFrames) + kSlideFrames;
  const int giveUp = Frames(look.giveUpSeconds);
  const int reaction = static_cast<int>(std::lround(o.reactionSeconds / kFrameSeconds));
  PlanStyle style;
  style.margin = o.aimMargin;
  style.aimAtMiddle = true;
  style.comfortSeconds = o.comfortSeconds;
  style.roomTolerance = look.roomTolerance;
  std::normal_distribution<double> error(o.lateSeconds, o.timingSigma);

  // In readySince, tapFrame and replanAt, -1 means not set.
  long long readySince = -1, lastShotFrame = pf.frame(), tapFrame = -1, replanAt = -1;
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
    if (pf.simulatedSeconds() > look.timeLimitSeconds || pf.frame() - lastShotFrame > giveUp) {
      a.stuck = true;
      a.reason = fmt::format("no window to aim at for {:.0f} s after tap {}", look.giveUpSeconds, a.taps);
      break;
    }
    const std::size_t nowQueued = gm.BottomDotsList.size() + gm.TopDotsList.size();
    // A shot has left a queue, so the tap is settled and the give-up clock starts again. A tap
    // that shot nothing does not restart it.
    if (nowQueued != queued) {
      queued = nowQueued;
      pendingTap = 0;
      lastShotFrame = pf.frame();
    }
    if (pendingTap == 0 && ReadyToShoot(gm)) {
      // Set only on the first ready frame, so that planning again does not restart the reaction
      // time. With a reaction of 18 frames and a board ready at frame 100, a plan made at frame
      // 105 may aim 13 frames ahead at the soonest.
      if (readySince < 0) readySince = pf.frame();
      if (tapFrame < 0 && pf.frame() >= replanAt) {
        // It cannot aim sooner than its reaction time after the board settled.
        style.earliest = static_cast<int>(std::max<long long>(0, readySince + reaction - pf.frame()));
        const Plan plan = MakePlan(Look(pf, viewFrames), watch.clocks(), style, lookahead);
        if (plan.tapFrame < 0) {
          replanAt = plan.replanAt;
        } else {
          // The tap lands in the frame slot that holds the moment the hand hits.
          const double hit = plan.aim + error(hand);
          // The hit is counted in seconds from now. An error that puts it in the past gives 0, and
          // the tap is made in this same pass.
          tapFrame = pf.frame() + std::max(0LL, static_cast<long long>(std::floor(hit / kFrameSeconds)));
        }
      }
      if (tapFrame >= 0 && pf.frame() >= tapFrame) {
        pf.Tap();
        ++a.taps;
        // The count rises after each step, so a tap without a shot is dropped after four steps and
        // planning resumes.
        pendingTap = 1;
        tapFrame = -1;
        replanAt = -1;
      }
    } else if (pendingTap == 0) {
      // The board is moving again, so a plan made for the earlier rest no longer holds.
      readySince = -1;
      tapFrame = -1;
      replanAt = -1;
    }
    pf.Step();
    // A tap that started no shot (it comes at the next physics step) is made again.
    if (pendingTap > 0 && ++pendingTap > 4) pendingTap = 0;
    // The watch has to see every frame, since the next plan relies on its clocks.
    watch.AfterFrame(pf);
  }
  return a;
}

}  // namespace

HandResult PlayByHand(const Level& level, std::uint32_t seed, const HandOptions& o) {
  HandResult r;
  // One generator serves all tries, so a retry draws fresh timing errors instead of repeating
  // those that lost.
  std::mt19937 hand(Mix(seed, 0x68616e64u));
  for (int attempt = 1; attempt <= std::max(1, o.maxAttempts); ++attempt) {
    const Attempt a = PlayOnce(level, Mix(seed, static_cast<std::uint32_t>(attempt)), hand, o);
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
