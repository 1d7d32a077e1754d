#include "tools/level_checker/careful_player.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/physics/collider_2d.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_manager.h"
#include "tools/level_checker/playfield.h"
#include "tools/level_checker/ring_clock.h"
#include "tools/level_checker/shot_forecast.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

namespace {

constexpr float kUnknown = -1e8f;
/// Frames a shot takes at most from the tap to the first step after its landing.
constexpr int kShotFrames = 16;
/// Frames from a landing until the queue has slid forward (a 0.2 s move).
constexpr int kSlideFrames = 12;
constexpr int kMaxCandidates = 12;

int Frames(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds))); }

int RingOf(const Dot& d) { return d.ringID >= 2 && d.ringID <= 4 ? d.ringID : 1; }

float RingOffset(const GameManager& gm, int ring) {
  switch (ring) {
    case 2: return gm.R2;
    case 3: return gm.R3;
    case 4: return gm.R4;
    default: return gm.R1;
  }
}

const qe::Sequence& RingSequence(const GameManager& gm, int ring) {
  switch (ring) {
    case 2: return gm.sequence2;
    case 3: return gm.sequence3;
    case 4: return gm.sequence4;
    default: return gm.sequence1;
  }
}

/// The absolute angle a ring's cycles head for (rings 1 and 3 one way, 2 and 4 the other).
float RingTarget(const GameManager& gm, int ring) {
  const float sign = (ring == 1 || ring == 3) ? 1.f : -1.f;
  return sign * gm.LEVEL.rotateVector().z * static_cast<float>(gm.RotateNum);
}

float DotRadius(const Dot& d) {
  const auto* c = d.gameObject().GetComponent<qe::Collider2D>();
  return c ? c->worldCircle().radius : 0.5f;
}

qe::Vec2 Planar(qe::Vec3 v) { return {v.x, v.y}; }

qe::Vec2 Rotate(qe::Vec2 v, float degrees) {
  const float a = degrees * qe::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// Where the head of a queue waits once the queue has slid forward.
qe::Vec2 HeadRest(const GameManager& gm, bool top) {
  return top ? qe::Vec2{0, 6 - gm.CoreDisplacement} : qe::Vec2{0, gm.CoreDisplacement - 6};
}

bool AtRest(const Dot* d, qe::Vec2 rest) {
  const qe::Vec2 p = Planar(d->transform().position());
  return std::fabs(p.x - rest.x) < 1e-4f && std::fabs(p.y - rest.y) < 1e-4f;
}

/// No dot in flight and both queue heads at rest.
bool ReadyToShoot(const GameManager& gm) {
  if (gm.isGameOver || !gm.playerCanShoot) return false;
  if (gm.BottomDotsList.empty() && gm.TopDotsList.empty()) return false;
  if (!gm.BottomDotsList.empty() && !AtRest(gm.BottomDotsList[0], HeadRest(gm, false))) return false;
  if (!gm.TopDotsList.empty() && !AtRest(gm.TopDotsList[0], HeadRest(gm, true))) return false;
  return true;
}

/// What the player sees when it may shoot: the dots on the rings, the next two taps'
/// dots (by their colours), and the frames to come.
struct BoardView {
  long long base = 0;
  std::vector<bool> steps;  ///< frames base + 1 ... run a physics step
  std::vector<RingDot> dots;
  std::array<std::vector<QueuedShot>, 2> taps;  ///< this tap's shots, the next tap's shots
  std::array<std::array<int, 4>, 2> later{};  ///< dots still to come per ring after each tap
};

BoardView Look(const Playfield& pf, int stepFrames) {
  const GameManager& gm = pf.game();
  BoardView v;
  v.base = pf.frame();
  v.steps = pf.StepsAhead(stepFrames);
  for (int k = 1; k <= 4; ++k)
    for (const Dot* d : pf.RingDots(k)) v.dots.push_back({Planar(d->transform().position()), k, DotRadius(*d)});
  const std::vector<Dot*>* queues[2] = {&gm.BottomDotsList, &gm.TopDotsList};
  for (int q = 0; q < 2; ++q) {
    const bool top = q == 1;
    const std::vector<Dot*>& queue = *queues[q];
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const int ring = RingOf(*queue[i]);
      const float R = RingOffset(gm, ring);
      // The head waits where it is now; the next one will wait at the head's place.
      const qe::Vec2 from = i == 0 ? Planar(queue[0]->transform().position()) : HeadRest(gm, top);
      const QueuedShot shot{from, top ? R - gm.CoreDisplacement : gm.CoreDisplacement - R, ring, DotRadius(*queue[i])};
      if (i < 2) v.taps[i].push_back(shot);
      for (std::size_t t = 0; t < 2; ++t)
        if (i > t) ++v.later[t][static_cast<std::size_t>(ring - 1)];
    }
  }
  return v;
}

/// The forecast of tap `tap` (0 this one, 1 the next) made from `offset` frames after the
/// view's base, with `landed` dots (positions at that frame) added to the rings.
ShotForecast ForecastFrom(const BoardView& v, const std::array<RingClock, 4>& clocks, int tap, int offset, int horizon,
                          const std::vector<RingDot>& landed = {}) {
  std::vector<RingDot> dots;
  dots.reserve(v.dots.size() + landed.size());
  for (const RingDot& d : v.dots) {
    const RingClock& c = clocks[static_cast<std::size_t>(d.ring - 1)];
    dots.push_back({Rotate(d.position, AngleDelta(c.AngleAt(v.base + offset), c.AngleAt(v.base))), d.ring, d.radius});
  }
  dots.insert(dots.end(), landed.begin(), landed.end());
  const std::size_t from = static_cast<std::size_t>(offset);
  const std::size_t to = std::min(v.steps.size(), from + static_cast<std::size_t>(horizon));
  std::vector<bool> steps(v.steps.begin() + static_cast<std::ptrdiff_t>(std::min(from, to)),
                          v.steps.begin() + static_cast<std::ptrdiff_t>(to));
  return ShotForecast(v.base + offset, std::move(steps), clocks, v.taps[static_cast<std::size_t>(tap)], std::move(dots),
                      v.later[static_cast<std::size_t>(tap)]);
}

/// Whether the tap after the one made at `delay` will find a safe moment within the
/// lookahead: the board with this tap's dots landed, once the queue has slid forward.
bool NextTapHasSafeMoment(const BoardView& v, const std::array<RingClock, 4>& clocks, const ShotForecast& now,
                          int delay, int lookahead, float margin) {
  if (v.taps[1].empty()) return true;
  const int land = now.LandingOffset(delay);
  if (land < 0) return false;
  const int ready = land + kSlideFrames;
  std::vector<RingDot> landed;
  for (const QueuedShot& s : v.taps[0]) {
    const RingClock& c = clocks[static_cast<std::size_t>(s.ring - 1)];
    landed.push_back({Rotate({s.start.x, s.targetY}, AngleDelta(c.AngleAt(v.base + ready), c.AngleAt(v.base + land))),
                      s.ring, s.radius});
  }
  const ShotForecast next = ForecastFrom(v, clocks, 1, ready, lookahead + kShotFrames, landed);
  for (int j = 0; j <= lookahead; ++j) {
    const float c = next.Clearance(j);
    if (c <= kUnknown) break;
    if (c >= margin) return true;
  }
  return false;
}

struct Plan {
  long long tapFrame = -1;  ///< -1: no safe tap in view
  long long replanAt = 0;
  float clearance = 0;
  int windowFrames = 0;  ///< touch-free run around the tap
};

struct Run {
  int start = 0, end = 0;  ///< safe taps start .. end - 1
  int target = 0;          ///< the frame to tap in it
  float room = kUnknown;   ///< room left by that tap
  bool acceptable = false; ///< leaves nearly the most room
};

/// Chooses the tap. Among the safe taps of the coming frames, those that leave nearly
/// the most room for the dots still to come; of these the first run at least `comfort`
/// long (else the longest run), and in it the frame with the widest gap, nearest the
/// run's middle among equals. A choice whose next tap would find no safe moment gives way
/// to the next best one.
Plan MakePlan(const BoardView& v, const std::array<RingClock, 4>& clocks, const PlayerOptions& o, int lookahead) {
  const ShotForecast f = ForecastFrom(v, clocks, 0, 0, lookahead + kShotFrames);
  std::vector<float> c, room;
  for (int j = 0; j <= lookahead; ++j) {
    const float x = f.Clearance(j);
    if (x <= kUnknown) break;
    c.push_back(x);
    room.push_back(x >= o.margin ? f.Room(j) : kUnknown);
  }
  const int n = static_cast<int>(c.size());
  const auto at = [](const std::vector<float>& a, int j) { return a[static_cast<std::size_t>(j)]; };
  Plan p;
  float bestRoom = kUnknown;
  for (int j = 0; j < n; ++j) bestRoom = std::max(bestRoom, at(room, j));
  if (bestRoom <= kUnknown) {
    p.replanAt = v.base + std::max(1, n / 2);
    return p;
  }
  // Room to spare allows a looser choice; a ring close to full needs the best spot.
  const float tolerance = std::clamp(0.3f * (bestRoom - o.margin), 0.01f, o.roomTolerance);
  const float enough = bestRoom - tolerance;

  // Runs of safe taps, each with its best frame.
  std::vector<Run> runs;
  for (int j = 0; j < n;) {
    if (at(c, j) < o.margin) {
      ++j;
      continue;
    }
    Run r;
    r.start = j;
    while (j < n && at(c, j) >= o.margin) ++j;
    r.end = j;
    for (int i = r.start; i < r.end; ++i) r.room = std::max(r.room, at(room, i));
    r.acceptable = r.room >= enough;
    // The part of the run that leaves enough room (the whole run when none does).
    const float floor = r.acceptable ? enough : r.room;
    int lo = r.start, hi = r.end;
    while (lo < hi && at(room, lo) < floor) ++lo;
    while (hi > lo && at(room, hi - 1) < floor) --hi;
    const double mid = lo + 0.5 * (hi - lo - 1);
    float best = -1;
    r.target = lo;
    for (int i = lo; i < hi; ++i) {
      if (at(room, i) < floor) continue;
      const float x = std::min(at(c, i), kOpenClearance);
      if (x > best + 1e-4f || (std::fabs(x - best) <= 1e-4f && std::fabs(i - mid) < std::fabs(r.target - mid))) {
        best = x;
        r.target = i;
      }
    }
    runs.push_back(r);
  }
  // Preference: the first comfortable acceptable run, the other acceptable runs (longest
  // first), then the rest by the room they leave.
  const int comfort = Frames(o.comfortSeconds);
  std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
    if (a.acceptable != b.acceptable) return a.acceptable;
    if (!a.acceptable) return a.room > b.room;
    const bool ca = a.end - a.start >= comfort, cb = b.end - b.start >= comfort;
    if (ca != cb) return ca;
    if (ca) return a.start < b.start;
    return a.end - a.start > b.end - b.start;
  });
  // A choice after which the next tap would find no safe moment gives way to the next best.
  const Run* chosen = &runs.front();
  const int limit = std::min<int>(static_cast<int>(runs.size()), kMaxCandidates);
  for (int i = 0; i < limit; ++i)
    if (NextTapHasSafeMoment(v, clocks, f, runs[static_cast<std::size_t>(i)].target, lookahead, o.margin)) {
      chosen = &runs[static_cast<std::size_t>(i)];
      break;
    }
  const int target = chosen->target;
  // The run of touch-free taps around the chosen one: what a person has to hit.
  int lo = target, hi = target;
  while (lo > 0 && at(c, lo - 1) >= 0) --lo;
  while (hi + 1 < n && at(c, hi + 1) >= 0 && hi - lo + 1 < Frames(1.0)) ++hi;
  p.tapFrame = v.base + target;
  p.clearance = at(c, target);
  p.windowFrames = hi - lo + 1;
  return p;
}

}  // namespace

RingWatch::RingWatch(const Playfield& field) {
  for (int k = 1; k <= 4; ++k) Launch(field, k);
}

void RingWatch::Launch(const Playfield& field, int k) {
  const GameManager& gm = field.game();
  m_clocks[static_cast<std::size_t>(k - 1)].Launch(field.frame(), field.RingAngle(k), RingTarget(gm, k),
                                                   gm.LEVEL.rotateDelay, gm.LEVEL.rotateEase);
  m_seen[static_cast<std::size_t>(k - 1)] = RingSequence(gm, k);
}

void RingWatch::AfterFrame(const Playfield& field) {
  for (int k = 1; k <= 4; ++k) {
    m_clocks[static_cast<std::size_t>(k - 1)].Check(field.frame(), field.RingAngle(k));
    if (!(RingSequence(field.game(), k) == m_seen[static_cast<std::size_t>(k - 1)])) Launch(field, k);  // a new cycle
  }
}

int RingWatch::misses() const {
  int n = 0;
  for (const RingClock& c : m_clocks) n += c.misses();
  return n;
}

float TapClearance(const Playfield& field, const RingWatch& watch) {
  return ForecastFrom(Look(field, kShotFrames), watch.clocks(), 0, 0, kShotFrames).Clearance(0);
}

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
  Plan plan;
  bool havePlan = false;
  long long readySince = -1, lastShotFrame = pf.frame();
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
      if (pendingTap == 0) readySince = -1;
    } else {
      if (readySince < 0) readySince = pf.frame();
      if (havePlan && plan.tapFrame < 0 && pf.frame() >= plan.replanAt) havePlan = false;
      if (!havePlan) {
        plan = MakePlan(Look(pf, viewFrames), clocks, o, lookahead);
        havePlan = true;
      }
      if (plan.tapFrame == pf.frame()) {
        // The forecast is exact, so this repeats the plan; it guards against a ring that moved otherwise.
        const float now = TapClearance(pf, watch);
        if (now >= o.margin) {
          pf.Tap();
          pendingTap = 1;
          ShotRecord s;
          s.time = pf.simulatedSeconds();
          s.clearance = now;
          s.window = plan.windowFrames * kFrameSeconds;
          s.waited = static_cast<double>(pf.frame() - readySince) * kFrameSeconds;
          r.shots.push_back(s);
        }
        havePlan = false;
      } else if (plan.tapFrame >= 0 && plan.tapFrame < pf.frame()) {
        havePlan = false;
      }
    }
    pf.Step();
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
  for (const ShotRecord& s : r.shots) {
    r.tightest = std::min(r.tightest, s.clearance);
    r.difficulty += -std::log(std::max(HitChance(s.window, o.timingSigma), 1e-9));
  }
  return r;
}

}  // namespace level_checker
