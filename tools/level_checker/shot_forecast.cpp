#include "tools/level_checker/shot_forecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/swept_path.h"
#include "tools/level_checker/playfield.h"

namespace level_checker {

namespace {

/// The shot's move as the game makes it: 0.1 s on a linear curve.
constexpr float kFlightSeconds = 0.1f;
/// Frames from the one whose step starts the shot to the landing frame.
constexpr int kFlightFrames = 6;
constexpr float kUnknown = -1e9f;
constexpr int kMaxSamples = 16;

/// `v` turned by the angle whose cosine and sine are `cs`.
qe::Vec2 Rotate(qe::Vec2 v, qe::Vec2 cs) { return {cs.x * v.x - cs.y * v.y, cs.y * v.x + cs.x * v.y}; }

/// Closest approach to the origin of a point moving straight from d0 to d1.
float SegmentDistance(qe::Vec2 d0, qe::Vec2 d1) {
  const qe::Vec2 e = d1 - d0;
  const float ee = e.Dot(e);
  float t = 0;
  if (ee > 0) t = std::clamp(-d0.Dot(e) / ee, 0.f, 1.f);
  const qe::Vec2 closest = d0 + e * t;
  return std::sqrt(closest.Dot(closest));
}

/// Smallest distance of two centres moving along their paths at once, chord by chord as
/// the physics tests them.
float PathDistance(const qe::SweptPath& a, const qe::SweptPath& b) {
  const int n = std::max(a.segments, b.segments);
  if (n <= 1) return SegmentDistance(a.start - b.start, a.end - b.end);
  float best = std::numeric_limits<float>::max();
  qe::Vec2 d0 = a.start - b.start;
  for (int k = 1; k <= n; ++k) {
    const qe::Vec2 d1 = a.AtChord(k, n) - b.AtChord(k, n);
    best = std::min(best, SegmentDistance(d0, d1));
    d0 = d1;
  }
  return best;
}

/// Smallest gap between dot edges on a ring of radius `rho` holding dots at `angles`
/// (degrees) once `later` more are spread over its gaps as evenly as possible (each one
/// into the gap whose spacing is widest), dots `width` across.
float EvenSpreadRoom(std::vector<float>& angles, int later, float rho, float width) {
  if (angles.empty()) return kOpenClearance;
  for (float& a : angles) a = qe::NormalizeAngle(a);
  std::sort(angles.begin(), angles.end());
  struct Gap {
    float arc;
    int dots;
    float spacing() const { return arc / static_cast<float>(dots + 1); }
  };
  std::vector<Gap> gaps;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 360.f;
    gaps.push_back({next - angles[i], 0});
  }
  for (int n = 0; n < later; ++n) {
    auto widest = std::max_element(gaps.begin(), gaps.end(),
                                   [](const Gap& a, const Gap& b) { return a.spacing() < b.spacing(); });
    ++widest->dots;
  }
  float smallest = 360.f;
  for (const Gap& g : gaps) smallest = std::min(smallest, g.spacing());
  const float chord = 2 * rho * std::sin(0.5f * smallest * qe::kDeg2Rad);
  return std::min(kOpenClearance, chord - width);
}

/// Angular distance in degrees from `psi` to the arc [lo, hi] (unwrapped, lo <= hi).
float AngularGap(float psi, float lo, float hi) {
  if (hi - lo >= 360.f) return 0;
  const float mid = 0.5f * (lo + hi), half = 0.5f * (hi - lo);
  const float d = std::fabs(AngleDelta(psi, mid));
  return std::max(0.f, d - half);
}

}  // namespace

ShotForecast::ShotForecast(long long baseFrame, std::vector<bool> stepsAhead, const std::array<RingClock, 4>& clocks,
                           std::vector<QueuedShot> shots, std::vector<RingDot> dots, std::array<int, 4> laterDots)
    : m_base(baseFrame),
      m_steps(std::move(stepsAhead)),
      m_shots(std::move(shots)),
      m_dots(std::move(dots)),
      m_later(laterDots) {
  const std::size_t n = m_steps.size() + 1;
  for (int k = 0; k < 4; ++k) {
    auto& a = m_angles[static_cast<std::size_t>(k)];
    auto& u = m_unwrapped[static_cast<std::size_t>(k)];
    auto& cs = m_turnCosSin[static_cast<std::size_t>(k)];
    auto& rl = m_relaunchBefore[static_cast<std::size_t>(k)];
    a.resize(n);
    u.resize(n);
    cs.resize(n);
    rl.resize(n);
    for (std::size_t o = 0; o < n; ++o) {
      const bool ends = clocks[static_cast<std::size_t>(k)].CycleEndsAt(baseFrame + static_cast<long long>(o));
      rl[o] = (o == 0 ? 0 : rl[o - 1]) + (ends ? 1 : 0);
      a[o] = clocks[static_cast<std::size_t>(k)].AngleAt(baseFrame + static_cast<long long>(o));
      u[o] = o == 0 ? 0.f : u[o - 1] + AngleDelta(a[o], a[o - 1]);
      cs[o] = {std::cos(u[o] * qe::kDeg2Rad), std::sin(u[o] * qe::kDeg2Rad)};
    }
  }
  m_dotAngles.reserve(m_dots.size());
  for (const RingDot& d : m_dots) m_dotAngles.push_back(std::atan2(d.position.y, d.position.x) * qe::kRad2Deg);
}

int ShotForecast::LandingOffset(int delay) const {
  int samples[kMaxSamples], count = 0, land = 0;
  return ShotSamples(delay, samples, count, land) ? land : -1;
}

bool ShotForecast::ShotSamples(int delay, int* samples, int& count, int& land) const {
  const int size = static_cast<int>(m_steps.size());
  auto stepAt = [&](int o) { return o >= 1 && o <= size && m_steps[static_cast<std::size_t>(o - 1)]; };
  // The tap is seen by the first physics step after it.
  int S = delay + 1;
  while (S <= size && !stepAt(S)) ++S;
  if (S > size) return false;
  land = S + kFlightFrames - 1;
  // States the steps see: the shot's start (when its collider joins), then one per step
  // until the first step after the landing.
  count = 0;
  samples[count++] = S - 1;
  for (int o = S + 1; o <= size && count < kMaxSamples; ++o) {
    if (!stepAt(o)) continue;
    samples[count++] = o - 1;
    if (o - 1 >= land + 1) break;
  }
  return samples[count - 1] >= land + 1;
}

int ShotForecast::RingStateAtLanding(int ring, int shotFrame, int land) const {
  // The tweens move in the order they were made. A ring whose cycle was relaunched after
  // the shot began (at a frame from the shot's to the one before the landing) moves after
  // the flight in the landing frame: at the landing it still stands where the frame
  // before left it, and the dot that joins it then turns with it in that same frame.
  const auto& rl = m_relaunchBefore[static_cast<std::size_t>(ring - 1)];
  const bool relaunched = rl[static_cast<std::size_t>(land - 1)] - rl[static_cast<std::size_t>(shotFrame - 1)] > 0;
  return relaunched ? land - 1 : land;
}

float ShotForecast::Room(int delay) const {
  int samples[kMaxSamples], count = 0, land = 0;
  if (!ShotSamples(delay, samples, count, land)) return kUnknown;
  const int S = land - kFlightFrames + 1;
  float room = kOpenClearance;
  for (int k = 1; k <= 4; ++k) {
    // Angles on ring k, all seen in the ring's position at the base frame.
    std::vector<float> angles;
    bool shotHere = false;
    for (const QueuedShot& shot : m_shots) {
      if (shot.ring != k) continue;
      shotHere = true;
      const float psi = std::atan2(shot.targetY, shot.start.x) * qe::kRad2Deg;
      angles.push_back(psi - Turn(k, RingStateAtLanding(k, S, land)));
    }
    if (!shotHere) continue;
    float rho = 0, radius = 0.5f;
    for (const QueuedShot& shot : m_shots)
      if (shot.ring == k) rho = std::sqrt(shot.start.x * shot.start.x + shot.targetY * shot.targetY), radius = shot.radius;
    for (std::size_t h = 0; h < m_dots.size(); ++h)
      if (m_dots[h].ring == k) angles.push_back(m_dotAngles[h]);
    room = std::min(room, EvenSpreadRoom(angles, m_later[static_cast<std::size_t>(k - 1)], rho, 2 * radius));
  }
  return room;
}

float ShotForecast::Clearance(int delay) const {
  int samples[kMaxSamples], count = 0, land = 0;
  if (!ShotSamples(delay, samples, count, land)) return kUnknown;
  const int S = land - kFlightFrames + 1;  // the frame whose step starts the shot

  float lo[4], hi[4];
  for (int k = 0; k < 4; ++k) {
    lo[k] = hi[k] = Turn(k + 1, samples[0]);
    for (int i = 1; i < count; ++i) {
      lo[k] = std::min(lo[k], Turn(k + 1, samples[i]));
      hi[k] = std::max(hi[k], Turn(k + 1, samples[i]));
    }
  }

  int lastStepSample = samples[0];
  for (int i = 0; i < count; ++i)
    if (samples[i] <= land - 1) lastStepSample = samples[i];
  // The landing of the last dots wins the level: both of the final tap must land clear
  // (whichever queue it comes from), and nothing the steps find afterwards counts.
  const bool lastTap = m_later[0] + m_later[1] + m_later[2] + m_later[3] == 0;
  const double dt = static_cast<double>(static_cast<float>(kFrameSeconds));
  float best = kOpenClearance;
  for (std::size_t si = 0; si < m_shots.size(); ++si) {
    const QueuedShot& shot = m_shots[si];
    const int k = shot.ring;
    // The state of its ring when the dot joins it (see RingStateAtLanding).
    const int joins = RingStateAtLanding(k, S, land);
    auto flightAt = [&](int o) -> qe::Vec2 {
      if (o <= S - 1) return shot.start;
      if (o < land) {
        const float f = static_cast<float>(static_cast<double>(o - S + 1) * dt / static_cast<double>(kFlightSeconds));
        return {shot.start.x, shot.start.y + (shot.targetY - shot.start.y) * f};
      }
      // Turned with its ring since it joined it: by turn(o) - turn(joins).
      const qe::Vec2 a = TurnCosSin(k, o), b = TurnCosSin(k, joins);
      return Rotate({shot.start.x, shot.targetY}, qe::Vec2{a.x * b.x + a.y * b.y, a.y * b.x - a.x * b.y});
    };
    const float psi = shot.start.y < 0 ? 270.f : 90.f;
    const float innerReach = std::fabs(shot.targetY);
    for (std::size_t h = 0; h < m_dots.size(); ++h) {
      const RingDot& d = m_dots[h];
      const float reach = shot.radius + d.radius + kOpenClearance;
      const float rho = std::sqrt(d.position.Dot(d.position));
      if (rho < innerReach - reach) continue;  // an inner ring: never near the flight
      const std::size_t m = static_cast<std::size_t>(d.ring - 1);
      const float gap = AngularGap(psi, m_dotAngles[h] + lo[m], m_dotAngles[h] + hi[m]);
      if (gap >= 90.f || rho * std::sin(gap * qe::kDeg2Rad) > reach) continue;
      // At the landing the game casts the dot over the last stretch since its latest
      // step against the dots where they stand then.
      const qe::Vec2 standing = Rotate(d.position, TurnCosSin(d.ring, RingStateAtLanding(d.ring, S, land)));
      const qe::Vec2 from{shot.start.x, flightAt(lastStepSample).y}, to{shot.start.x, shot.targetY};
      best = std::min(best, SegmentDistance(from - standing, to - standing) - (shot.radius + d.radius));
      for (int i = 1; i < count; ++i) {
        const int a = samples[i - 1], b = samples[i];
        if (lastTap && b >= land) break;  // a step after the winning landing
        const bool bothLanded = a >= land && b >= land;
        const float flightTurn = bothLanded ? (Angle(k, b) - Angle(k, a)) * qe::kDeg2Rad : 0.f;
        const qe::SweptPath fp = qe::MakeSweptPath(flightAt(a), flightAt(b), flightTurn);
        const qe::SweptPath hp = qe::MakeSweptPath(Rotate(d.position, TurnCosSin(d.ring, a)),
                                                   Rotate(d.position, TurnCosSin(d.ring, b)),
                                                   (Angle(d.ring, b) - Angle(d.ring, a)) * qe::kDeg2Rad);
        best = std::min(best, PathDistance(fp, hp) - (shot.radius + d.radius));
      }
    }
  }
  return best;
}

}  // namespace level_checker
