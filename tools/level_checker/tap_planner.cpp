#include "tools/level_checker/tap_planner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/level_checker/playfield.h"

namespace level_checker {

namespace {

constexpr int kMaxCandidates = 12;

struct Run {
  int start = 0, end = 0;   ///< good taps start .. end - 1
  int target = 0;           ///< the frame to tap in it
  float room = kUnknown;    ///< room left by that tap
  bool acceptable = false;  ///< leaves nearly the most room
  TapWindow window;         ///< touch-free window around the target
};

}  // namespace

Plan MakePlan(const BoardView& v, const std::array<RingClock, 4>& clocks, const PlanStyle& o, int lookahead) {
  const ShotForecast f = ForecastFrom(v, clocks, 0, 0, lookahead + kShotFrames);
  std::vector<float> c, room;
  for (int j = 0; j <= lookahead; ++j) {
    const float x = f.Clearance(j);
    if (x <= kUnknown) break;
    c.push_back(x);
    room.push_back(x >= o.margin && j >= o.earliest ? f.Room(j) : kUnknown);
  }
  const int n = static_cast<int>(c.size());
  const auto at = [](const std::vector<float>& a, int j) { return a[static_cast<std::size_t>(j)]; };
  const auto good = [&](int j) { return j >= o.earliest && at(c, j) >= o.margin; };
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

  // Runs of good taps, each with its best frame.
  std::vector<Run> runs;
  for (int j = 0; j < n;) {
    if (!good(j)) {
      ++j;
      continue;
    }
    Run r;
    r.start = j;
    while (j < n && good(j)) ++j;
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
    r.window = WindowAround(c, r.target, o.earliest);
    if (o.aimAtMiddle) {
      // A person aims at the middle of the window it sees, kept inside the part that leaves room.
      const double middle = 0.5 * (r.window.open + r.window.close);
      r.target = std::clamp(static_cast<int>(std::floor(middle / kFrameSeconds)), lo, hi - 1);
    }
    runs.push_back(r);
  }
  // The first usable window of touch-free taps: the wait for this tap ends there, whether
  // or not the player takes it.
  for (int j = o.earliest; j < n; ++j) {
    if (at(c, j) < 0) continue;
    const TapWindow w = WindowAround(c, j, o.earliest);
    if (w.width() >= o.usableSeconds) {
      p.firstOpening = w.open;
      break;
    }
    while (j + 1 < n && at(c, j + 1) >= 0) ++j;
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
  const Run* chosen = &runs.front();
  const int limit = std::min<int>(static_cast<int>(runs.size()), kMaxCandidates);
  for (int i = 0; i < limit; ++i)
    if (NextTapHasSafeMoment(v, clocks, f, runs[static_cast<std::size_t>(i)].target, lookahead, o.margin)) {
      chosen = &runs[static_cast<std::size_t>(i)];
      break;
    }
  p.tapFrame = v.base + chosen->target;
  p.clearance = at(c, chosen->target);
  p.window = chosen->window;
  p.aim = o.aimAtMiddle ? 0.5 * (chosen->window.open + chosen->window.close) : (chosen->target + 0.5) * kFrameSeconds;
  if (p.firstOpening < 0 || p.firstOpening > p.window.open) p.firstOpening = p.window.open;
  return p;
}

}  // namespace level_checker
