#include "tools/level_checker/gap_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "game/gameplay/game_manager.h"
#include "tools/level_checker/board_view.h"
#include "tools/level_checker/playfield.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

namespace {

/// Room in time beyond which a gap counts as wide open, seconds.
constexpr double kOpenSeconds = 0.5;
/// A dot that hardly moves still sweeps towards the shot at this speed (units a second).
constexpr double kSlowestSweep = 1.0;

class GapAim : public TapChooser {
 public:
  GapAim(const Playfield& pf, std::mt19937& hand, const GapOptions& o)
      : m_o(o), m_hand(hand), m_error(o.lateSeconds, o.timingSigma) {
    for (int k = 1; k <= 4; ++k) m_angle[static_cast<std::size_t>(k - 1)] = pf.RingAngle(k);
  }

  void AfterFrame(const Playfield& pf) override {
    for (std::size_t k = 0; k < 4; ++k) {
      const float now = pf.RingAngle(static_cast<int>(k) + 1);
      m_speed[k] = static_cast<double>(AngleDelta(now, m_angle[k])) / kFrameSeconds;
      m_angle[k] = now;
    }
  }

  long long Choose(const Playfield& pf, long long readySince) override {
    const BoardView v = Look(pf, 1);
    const int earliest = static_cast<int>(std::max<long long>(0, readySince + Frames(m_o.reactionSeconds) - pf.frame()));
    const int horizon = Frames(m_o.horizonSeconds);
    // The moment of the largest gap; the first of equals.
    int best = -1;
    double widest = m_o.aimSlack;
    for (int j = earliest; j <= earliest + horizon; ++j) {
      const double g = Slack(v, (j + 0.5) * kFrameSeconds + m_o.flightSeconds);
      if (g > widest + 1e-4) widest = g, best = j;
    }
    if (best < 0) return -1;  // no gap in sight: it watches on
    const double aim = (best + 0.5) * kFrameSeconds;
    if (aim > m_o.commitSeconds) return -1;  // it judges again next frame
    const double hit = aim + m_error(m_hand);
    return pf.frame() + std::max(0LL, static_cast<long long>(std::floor(hit / kFrameSeconds)));
  }

 private:
  /// How much room in time the shots would have if they landed `landing` seconds from
  /// now: for each dot on a ring they cross (or join), the gap between dot edges at the
  /// crossing over the speed at which the dot sweeps towards it, every ring going on at the
  /// speed it is seen to turn now; the
  /// smallest of these, negative when the shots would touch, capped at kOpenSeconds.
  double Slack(const BoardView& v, double landing) const {
    double slack = kOpenSeconds;
    for (const QueuedShot& s : v.taps[0]) {
      const double from = std::fabs(s.start.y), to = std::fabs(s.targetY);
      const double entry = s.start.y < 0 ? -90.0 : 90.0;
      for (const RingDot& d : v.dots) {
        const double rho = std::sqrt(static_cast<double>(d.position.Dot(d.position)));
        if (rho < to - 0.1 || rho > from) continue;  // a ring inside the target: never crossed
        // When the shot passes this dot's ring (flying straight from `from` to `to`).
        const double crossing = landing - m_o.flightSeconds * std::clamp((rho - to) / std::max(from - to, 1e-6), 0.0, 1.0);
        const std::size_t k = static_cast<std::size_t>(d.ring - 1);
        const double angle = std::atan2(d.position.y, d.position.x) * qe::kRad2Deg + m_speed[k] * crossing;
        const double apart = std::fabs(static_cast<double>(AngleDelta(static_cast<float>(angle), static_cast<float>(entry))));
        const double gap = 2 * rho * std::sin(0.5 * apart * qe::kDeg2Rad) - s.radius - d.radius;
        const double sweep = rho * std::fabs(m_speed[k]) * qe::kDeg2Rad;
        slack = std::min(slack, gap / std::max(sweep, kSlowestSweep));
      }
    }
    return slack;
  }

  const GapOptions& m_o;
  std::mt19937& m_hand;
  std::normal_distribution<double> m_error;
  std::array<float, 4> m_angle{};
  std::array<double, 4> m_speed{};    ///< degrees a second, as seen over the last frame
};

}  // namespace

HandResult PlayByGaps(const Level& level, std::uint32_t seed, const GapOptions& o) {
  return TryUntilWon(seed, o.maxAttempts, [&](std::uint32_t gameSeed, std::mt19937& hand) {
    Playfield pf(level);
    pf.Start(gameSeed);
    if (pf.game().isGameOver) return Attempt{false, false, 0, "the level could not be built"};
    GapAim aim(pf, hand, o);
    return PlayAttempt(pf, aim, o.look);
  });
}

}  // namespace level_checker
