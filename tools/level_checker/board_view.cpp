/*
 * Turns the live game state into forecasts of what a tap would do. Look takes a snapshot of the
 * ring dots, the queued shots and the coming physics steps; ForecastFrom carries that snapshot to
 * a later frame by turning the dots with the ring clocks. NextTapHasSafeMoment chains a second
 * forecast onto the landing of a first, while TapClearance covers a tap made right now. The clocks
 * come from RingWatch, which must be told of every frame to notice when a ring starts a new cycle.
 */
#include "tools/level_checker/board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_2d.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_manager.h"
#include "tools/level_checker/playfield.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

namespace {
// Any id outside 2 to 4 counts as ring 1, so `ring - 1` is always a valid index into the
// four-element arrays.
int RingOf(const Dot& d) { return d.ringID >= 2 && d.ringID <= 4 ? d.ringID : 1; }

float RingOffset(const GameManager& gm, int ring) { return gm.Slot(ring).radius; }

const qe::Sequence& RingSequence(const GameManager& gm, int ring) { return gm.Slot(ring).rotation; }

/// The absolute angle a ring's cycles head for (rings 1 and 3 one way, 2 and 4 the other).
float RingTarget(const GameManager& gm, int ring) {
  // The target is a total, not a step per cycle: with a z of 90 and RotateNum 3, rings 1 and 3
  // head for 270 and rings 2 and 4 for -270.
  const float sign = (ring == 1 || ring == 3) ? 1.f : -1.f;
  return sign * gm.LEVEL.rotateVector().z * static_cast<float>(gm.RotateNum);
}

float DotRadius(const Dot& d) {
  const auto* c = d.gameObject().GetComponent<qe::Collider2D>();
  return c ? c->worldCircle().radius : 0.5f;
}

qe::Vec2 Planar(qe::Vec3 v) { return {v.x, v.y}; }

// Turns `v` about the origin, counter-clockwise for positive degrees: (1, 0) turned by 90 becomes
// (0, 1).
qe::Vec2 Rotate(qe::Vec2 v, float degrees) {
  const float a = degrees * qe::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// Where the head of a queue waits once the queue has slid forward.
qe::Vec2 HeadRest(const GameManager& gm, bool top) {
  // The two rests mirror each other across y = 0: a CoreDisplacement of 1 puts the top head at 5
  // and the bottom head at -5.
  return top ? qe::Vec2{0, 6 - gm.CoreDisplacement} : qe::Vec2{0, gm.CoreDisplacement - 6};
}

bool AtRest(const Dot* d, qe::Vec2 rest) {
  const qe::Vec2 p = Planar(d->transform().position());
  return std::fabs(p.x - rest.x) < 1e-4f && std::fabs(p.y - rest.y) < 1e-4f;
}

}  // namespace

int Frames(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds))); }

/// No dot in flight and both queue heads at rest.
bool ReadyToShoot(const GameManager& gm) {
  if (gm.isGameOver || !gm.playerCanShoot) return false;
  // One empty queue is fine as long as the other still has dots; with both empty there is nothing
  // left to shoot.
  if (gm.BottomDotsList.empty() && gm.TopDotsList.empty()) return false;
  if (!gm.BottomDotsList.empty() && !AtRest(gm.BottomDotsList[0], HeadRest(gm, false))) return false;
  if (!gm.TopDotsList.empty() && !AtRest(gm.TopDotsList[0], HeadRest(gm, true))) return false;
  return true;
}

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
      // The target is where the dot meets its ring on the queue's own side. With R = 3 and
      // CoreDisplacement = 1, a bottom dot stops at y = -2 and a top dot at y = 2.
      const QueuedShot shot{from, top ? R - gm.CoreDisplacement : gm.CoreDisplacement - R, ring, DotRadius(*queue[i])};
      // One tap shoots the heads of both queues, so index 0 of each queue goes to this tap and
      // index 1 to the next.
      if (i < 2) v.taps[i].push_back(shot);
      // Counts the dots behind each tap by ring: a queue of five adds four dots to later[0] and
      // three to later[1].
      for (std::size_t t = 0; t < 2; ++t)
        if (i > t) ++v.later[t][static_cast<std::size_t>(ring - 1)];
    }
  }
  return v;
}

/// The forecast of tap `tap` (0 this one, 1 the next) made from `offset` frames after the
/// view's base, with `landed` dots (positions at that frame) added to the rings.
ShotForecast ForecastFrom(const BoardView& v, const std::array<RingClock, 4>& clocks, int tap, int offset, int horizon,
                          const std::vector<RingDot>& landed) {
  std::vector<RingDot> dots;
  dots.reserve(v.dots.size() + landed.size());
  for (const RingDot& d : v.dots) {
    const RingClock& c = clocks[static_cast<std::size_t>(d.ring - 1)];
    // Only the change in clock angle between the base and the later frame is applied, as the
    // positions already include the turn up to the base. The landed dots are given at the later
    // frame and are added unturned.
    dots.push_back({Rotate(d.position, AngleDelta(c.AngleAt(v.base + offset), c.AngleAt(v.base))), d.ring, d.radius});
  }
  dots.insert(dots.end(), landed.begin(), landed.end());
  const std::size_t from = static_cast<std::size_t>(offset);
  // Clips the window to the steps in view: with 50 steps, offset 45 and horizon 16, only 5 remain.
  // An offset past the end gives an empty list, thanks to the min on the start below.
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
  // The next tap can't be made before the queue has slid up: a landing at offset 15 makes the
  // board ready at 27.
  const int ready = land + kSlideFrames;
  std::vector<RingDot> landed;
  for (const QueuedShot& s : v.taps[0]) {
    const RingClock& c = clocks[static_cast<std::size_t>(s.ring - 1)];
    // A dot lands at its start x and target y, then turns with its ring during the slide, so it is
    // moved on to the `ready` frame that ForecastFrom expects.
    landed.push_back({Rotate({s.start.x, s.targetY}, AngleDelta(c.AngleAt(v.base + ready), c.AngleAt(v.base + land))),
                      s.ring, s.radius});
  }
  // The extra kShotFrames let a tap at the very end of the lookahead still be followed to its
  // landing.
  const ShotForecast next = ForecastFrom(v, clocks, 1, ready, lookahead + kShotFrames, landed);
  for (int j = 0; j <= lookahead; ++j) {
    const float c = next.Clearance(j);
    // Running out of known frames ends the search and counts as no safe moment.
    if (c <= kUnknown) break;
    if (c >= margin) return true;
  }
  return false;
}

RingWatch::RingWatch(const Playfield& field) {
  for (int k = 1; k <= 4; ++k) Launch(field, k);
}

void RingWatch::Launch(const Playfield& field, int k) {
  const GameManager& gm = field.game();
  m_clocks[static_cast<std::size_t>(k - 1)].Launch(field.frame(), field.RingAngle(k), RingTarget(gm, k),
                                                   gm.LEVEL.rotateDelay, gm.LEVEL.rotateEase);
  // Keeps a copy of the sequence so that AfterFrame can tell a new cycle by comparison.
  m_seen[static_cast<std::size_t>(k - 1)] = RingSequence(gm, k);
}

void RingWatch::AfterFrame(const Playfield& field) {
  for (int k = 1; k <= 4; ++k) {
    // The old clock is checked before any relaunch, because Launch restarts it from the ring's
    // current angle and would hide a mismatch on this frame.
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

}  // namespace level_checker
