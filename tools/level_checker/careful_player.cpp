/*
 * Plays a level frame by frame in the simulation, tapping only where the forecast leaves enough
 * room, and measures how hard the level was. Each pass of PlayGame tests for an end, looks for a
 * change in queue size that shows a shot has left, plans or taps if the board is ready, then steps
 * the field and updates the ring watch. That update must follow every step, since the plans rely
 * on its clocks. The shot records are summed up after the loop.
 */
#include "tools/level_checker/careful_player.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "game/gameplay/game_manager.h"
#include "tools/level_checker/playfield.h"
#include "tools/level_checker/tap_planner.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

// The chance that a normally distributed timing error stays within half the window on either side
// of its centre. A 0.1 s window with a sigma of 0.05 s gives erf(0.707), about 0.68. A sigma of
// zero or less means perfect timing.
double HitChance(double windowSeconds, double timingSigma) {
  if (timingSigma <= 0) return 1;
  return std::erf(windowSeconds / (2.0 * std::sqrt(2.0) * timingSigma));
}

RunResult PlayLevel(const Level& level, std::uint32_t seed, const PlayerOptions& o) {
  Playfield pf(level);
  pf.Start(seed);
  return PlayGame(pf, o);
}

RunResult PlayGame(Playfield& pf, const PlayerOptions& o) {
  RunResult r;
  r.tightest = kOpenClearance;
  GameManager& gm = pf.game();
  // A field already past one second counts as a game in progress, so the time limit runs from here
  // instead of from zero.
  const double startSeconds = pf.simulatedSeconds() > 1 ? pf.simulatedSeconds() : 0;  // a running game's clock
  if (gm.isGameOver) {
    r.reason = "the level could not be built";
    return r;
  }
  RingWatch watch(pf);
  const std::array<RingClock, 4>& clocks = watch.clocks();

  // Long enough to see every ring turn once past the entry points.
  const int lookahead = Frames(std::clamp(static_cast<double>(gm.LEVEL.rotateDelay) + 0.5, o.lookaheadSeconds,
                                          o.maxLookaheadSeconds));
  // Steps for this tap's lookahead and for the next tap's, which starts after this one.
  const int viewFrames = 2 * (lookahead + kShotFrames) + kSlideFrames;
  const int giveUp = Frames(o.giveUpSeconds);
  PlanStyle style;
  style.margin = o.margin;
  style.comfortSeconds = o.comfortSeconds;
  style.roomTolerance = o.roomTolerance;
  style.usableSeconds = o.usableSeconds;
  Plan plan;
  bool havePlan = false;
  // readySince is the frame at which the current wait began, or -1 when none is running; planBase
  // is the frame the plan was made on.
  long long planBase = 0, readySince = -1, lastShotFrame = pf.frame();
  int pendingTap = 0;  // frames since a tap that has not shot yet
  std::size_t queued = gm.BottomDotsList.size() + gm.TopDotsList.size();

  for (;;) {
    if (pf.won()) {
      r.won = true;
      break;
    }
    if (pf.lost()) {
      r.reason = r.shots.empty() ? "lost before the first shot (dots on a ring touch)"
                                 : fmt::format("lost at {:.2f} s after shot {} (forecast clearance {:.3f})",
                                               pf.simulatedSeconds(), r.shots.size(), r.shots.back().clearance);
      break;
    }
    if (pf.simulatedSeconds() - startSeconds > o.timeLimitSeconds) {
      r.stuck = true;
      r.reason = fmt::format("time limit of {:.0f} s reached", o.timeLimitSeconds);
      break;
    }
    // Measured from the last change in queue size, so a tap that never shoots doesn't extend the
    // limit.
    if (pf.frame() - lastShotFrame > giveUp) {
      r.stuck = true;
      r.reason = fmt::format("no safe tap for {:.0f} s after shot {}", o.giveUpSeconds, r.shots.size());
      break;
    }
    const std::size_t nowQueued = gm.BottomDotsList.size() + gm.TopDotsList.size();
    if (nowQueued != queued) {
      queued = nowQueued;
      pendingTap = 0;
      lastShotFrame = pf.frame();
    }
    const bool ready = pendingTap == 0 && ReadyToShoot(gm);
    if (!ready) {
      havePlan = false;
      // While a tap is pending the start of the wait is kept, so if the tap isn't taken, the next
      // record still counts from the original frame.
      if (pendingTap == 0) readySince = -1;
    } else {
      if (readySince < 0) readySince = pf.frame();
      // A negative tapFrame means the plan found no tap; it is kept until replanAt so that
      // planning isn't repeated every frame.
      if (havePlan && plan.tapFrame < 0 && pf.frame() >= plan.replanAt) havePlan = false;
      if (!havePlan) {
        plan = MakePlan(Look(pf, viewFrames), clocks, style, lookahead);
        planBase = pf.frame();
        havePlan = true;
      }
      if (plan.tapFrame == pf.frame()) {
        // The forecast is exact, so this repeats the plan; it guards against a ring that moved otherwise.
        const float now = TapClearance(pf, watch);
        // Below the margin no tap is made; the plan is dropped either way, and a new one is made
        // on the next ready frame.
        if (now >= o.margin) {
          pf.Tap();
          pendingTap = 1;
          ShotRecord s;
          s.time = pf.simulatedSeconds();
          s.clearance = now;
          s.window = plan.window.width();
          s.waited = static_cast<double>(pf.frame() - readySince) * kFrameSeconds;
          // `wait` runs to the plan's first opening, whereas `waited` above runs to the tap
          // itself.
          s.wait = RoundToMs(static_cast<double>(planBase - readySince) * kFrameSeconds + plan.firstOpening);
          r.shots.push_back(s);
        }
        havePlan = false;
      } else if (plan.tapFrame >= 0 && plan.tapFrame < pf.frame()) {
        havePlan = false;
      }
    }
    pf.Step();
    // The count is 1 at the tap and reaches 5 after the fourth step without a queue change being
    // seen. The record removed is that tap's own, as no other tap is made while one is pending.
    if (pendingTap > 0 && ++pendingTap > 4) {
      // The tap was not taken (it starts the shot at the next physics step).
      r.shots.pop_back();
      pendingTap = 0;
    }
    watch.AfterFrame(pf);
  }
  r.frames = pf.frame();
  r.seconds = pf.simulatedSeconds();
  r.forecastMisses = watch.misses();
  std::vector<double> windows;
  for (const ShotRecord& s : r.shots) {
    r.tightest = std::min(r.tightest, s.clearance);
    // Adding negative logarithms multiplies the chances: hits of 0.5 and 0.8 add up to 0.916,
    // which is -ln(0.4). The floor of 1e-9 limits one shot to about 20.7 and keeps a zero window
    // from giving infinity.
    r.difficulty += -std::log(std::max(HitChance(s.window, o.timingSigma), 1e-9));
    windows.push_back(s.window);
    r.longestWait = std::max(r.longestWait, s.wait);
  }
  if (!windows.empty()) r.narrowestWindow = *std::min_element(windows.begin(), windows.end());
  r.medianWindow = Median(windows);
  return r;
}

}  // namespace level_checker
