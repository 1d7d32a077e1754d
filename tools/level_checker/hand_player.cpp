#include "tools/level_checker/hand_player.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/gameplay/game_manager.h"
#include "tools/level_checker/playfield.h"
#include "tools/level_checker/tap_planner.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

namespace {

/// Plans like the careful player, aims at the middle of the window and misses by its error.
class WindowAim : public TapChooser {
 public:
  WindowAim(const Playfield& pf, std::mt19937& hand, const HandOptions& o)
      : m_watch(pf), m_hand(hand), m_error(o.lateSeconds, o.timingSigma) {
    const PlayerOptions& look = o.look;
    m_lookahead = Frames(std::clamp(static_cast<double>(pf.game().LEVEL.rotateDelay) + 0.5, look.lookaheadSeconds,
                                    look.maxLookaheadSeconds));
    m_viewFrames = 2 * (m_lookahead + kShotFrames) + kSlideFrames;
    m_reaction = static_cast<int>(std::lround(o.reactionSeconds / kFrameSeconds));
    m_style.margin = o.aimMargin;
    m_style.aimAtMiddle = true;
    m_style.comfortSeconds = o.comfortSeconds;
    m_style.roomTolerance = look.roomTolerance;
  }

  void AfterFrame(const Playfield& pf) override { m_watch.AfterFrame(pf); }

  long long Choose(const Playfield& pf, long long readySince) override {
    if (pf.frame() < m_replanAt) return -1;
    // It cannot aim sooner than its reaction time after the board settled.
    m_style.earliest = static_cast<int>(std::max<long long>(0, readySince + m_reaction - pf.frame()));
    const Plan plan = MakePlan(Look(pf, m_viewFrames), m_watch.clocks(), m_style, m_lookahead);
    if (plan.tapFrame < 0) {
      m_replanAt = plan.replanAt;
      return -1;
    }
    m_replanAt = -1;
    // The tap lands in the frame slot that holds the moment the hand hits.
    const double hit = plan.aim + m_error(m_hand);
    return pf.frame() + std::max(0LL, static_cast<long long>(std::floor(hit / kFrameSeconds)));
  }

 private:
  RingWatch m_watch;
  std::mt19937& m_hand;
  std::normal_distribution<double> m_error;
  PlanStyle m_style;
  int m_lookahead = 0, m_viewFrames = 0, m_reaction = 0;
  long long m_replanAt = -1;
};

}  // namespace

HandResult PlayByHand(const Level& level, std::uint32_t seed, const HandOptions& o) {
  return TryUntilWon(seed, o.maxAttempts, [&](std::uint32_t gameSeed, std::mt19937& hand) {
    Playfield pf(level);
    pf.Start(gameSeed);
    if (pf.game().isGameOver) return Attempt{false, false, 0, "the level could not be built"};
    WindowAim aim(pf, hand, o);
    return PlayAttempt(pf, aim, o.look);
  });
}

}  // namespace level_checker
