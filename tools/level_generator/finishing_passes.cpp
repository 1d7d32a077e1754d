/*
 * Improves a finished level table by trying replacements and keeping only those that hold up when
 * played. Each pass picks its levels, builds candidates, has them checked in batches and writes
 * back the ones that keep the content rules. `levels` and `reports` run in parallel: a pass reads
 * the reports to choose levels and replaces a level together with its report, so the next pass can
 * rely on both. New designs and harder steps are seeded through MixSeed from the generator seed
 * and level number; the curve and shuffle passes draw nothing at random.
 */
#include "tools/level_generator/finishing_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "tools/level_checker/worker_pool.h"
#include "tools/level_generator/content_rules.h"
#include "tools/level_generator/level_designer.h"
#include "tools/level_generator/progression.h"

namespace level_generator {

namespace {

constexpr int kPlayableCurves = 36;
constexpr int kCurveTries = 160;  ///< levels a missing curve is tried on
constexpr int kCurveKeeps = 4;    ///< levels it is given at most
constexpr int kRestDesigns = 8;   ///< gentle designs drawn for a rest level
constexpr int kPeakDesigns = 8;   ///< hard designs drawn for a peak level

// RuleBreaches objects only when no seed at all was won, so wonAll() is asked for as well.
bool Keeps(const LevelReport& r) { return r.wonAll() && RuleBreaches(r).empty(); }

bool MayUse(int level, qe::Ease curve) {
  const std::vector<qe::Ease> curves = CurvesAt(level);
  return std::find(curves.begin(), curves.end(), curve) != curves.end();
}

constexpr int kMostTaps = 36;  ///< longer queues no longer fit every screen at full spacing
constexpr int kStepsTried = 5;  ///< harder steps tried on a level in one round

int RingDots(const Level& l, int k) { return l.onCenter(k) + l.bottomLine(k) + l.topLine(k); }

/// One more queued dot for ring `k`, in the queue that already feeds it (the shorter one
/// when both do, the bottom one when neither does).
bool AddQueued(Level& l, int k) {
  // A full ring is refused before anything is changed.
  if (RingDots(l, k) + 1 > kRingCapacity[k - 1]) return false;
  const bool bottomFeeds = l.bottomLine(k) > 0, topFeeds = l.topLine(k) > 0;
  // With both queues feeding the ring, the total length of each queue decides, not this ring's
  // share of it; equal lengths go to the bottom queue.
  const bool top = topFeeds && (!bottomFeeds || l.topTotal() < l.bottomTotal());
  if (top) l.SetTopLine(k, l.topLine(k) + 1);
  else l.SetBottomLine(k, l.bottomLine(k) + 1);
  // The dot has already been added when this returns false, so the caller must work on a copy and
  // throw it away.
  return TapsOf(l) <= kMostTaps;
}

/// The small steps that make `l` harder, in a random order.
std::vector<Level> HarderSteps(const Level& l, std::mt19937& rng) {
  std::vector<int> used;
  for (int k = 1; k <= 4; ++k)
    if (RingDots(l, k) > 0) used.push_back(k);
  std::vector<Level> steps;
  for (int k : used) {
    for (int more : {1, 3}) {
      Level s = l;
      bool ok = true;
      // The step of three is all or nothing: if the second or third dot doesn't fit, the whole
      // copy is dropped.
      for (int i = 0; i < more && ok; ++i) ok = AddQueued(s, k);
      if (ok) steps.push_back(s);
    }
  }
  // A standing dot more on the fullest ring (its gaps shrink from the start).
  if (Unlocked(Element::StandingDots, l.levelNumber) && !used.empty()) {
    // Compares the filled shares by cross-multiplying, without a division: 6 dots of 8 against 7
    // of 14 gives 84 against 56, so the first ring is fuller. On a tie the lower ring number wins.
    const int fullest = *std::max_element(used.begin(), used.end(), [&](int a, int b) {
      return RingDots(l, a) * kRingCapacity[b - 1] < RingDots(l, b) * kRingCapacity[a - 1];
    });
    if (RingDots(l, fullest) + 1 <= kRingCapacity[fullest - 1]) {
      Level s = l;
      s.SetOnCenter(fullest, s.onCenter(fullest) + 1);
      steps.push_back(s);
    }
  }
  // Both queues at once: a dot for one of its rings into the queue that does not feed it yet.
  if (Unlocked(Element::BothQueues, l.levelNumber) && !used.empty()) {
    // `used` must not be empty here, or the distribution would get the invalid range 0 to -1.
    const int k = used[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(used.size()) - 1)(rng))];
    // Holds only when exactly one queue feeds the ring; a ring with standing dots alone, or one
    // fed by both queues, gets no such step.
    if (RingDots(l, k) + 1 <= kRingCapacity[k - 1] && (l.topLine(k) == 0) != (l.bottomLine(k) == 0)) {
      Level s = l;
      if (s.topLine(k) == 0) s.SetTopLine(k, 1);
      else s.SetBottomLine(k, 1);
      if (TapsOf(s) <= kMostTaps) steps.push_back(s);
    }
  }
  // A harsher curve: the rings speed up and slow down more, which the eye reads as harder.
  {
    std::vector<qe::Ease> harsher;
    const double now = CurveHarshness(l.rotateEase);
    // Only curves at most 0.3 harsher qualify, which keeps this a small step like the others.
    for (qe::Ease c : CurvesAt(l.levelNumber))
      if (CurveHarshness(c) > now && CurveHarshness(c) <= now + 0.3) harsher.push_back(c);
    if (!harsher.empty()) {
      Level s = l;
      s.rotateEase = harsher[static_cast<std::size_t>(
          std::uniform_int_distribution<int>(0, static_cast<int>(harsher.size()) - 1)(rng))];
      steps.push_back(s);
    }
  }
  // A quicker cycle: blocked entry points clear sooner, but gaps pass faster.
  const float fastest = Unlocked(Element::FastCycles, l.levelNumber) ? 4.5f : 8.0f;
  for (float faster : {0.5f, 1.5f}) {
    // The bound itself may be reached. With a bound of 8.0, a delay of 9.0 allows the half-second
    // step (8.5) but not the longer one (7.5).
    if (l.rotateDelay - faster < fastest) continue;
    Level s = l;
    s.rotateDelay -= faster;
    steps.push_back(s);
  }
  // Shuffled before the cut, so that the kinds of step built first are not favoured; up to
  // thirteen can be built, and five stay.
  std::shuffle(steps.begin(), steps.end(), rng);
  if (steps.size() > static_cast<std::size_t>(kStepsTried)) steps.resize(kStepsTried);
  return steps;
}

// The part of the rules that the screening run uses. The caller adds the hand checks, and the gap
// watcher's rule waits for Keeps on the verified report.
bool KeepsWindows(const LevelReport& r) {
  return r.wonAll() && r.narrowestWindow + 0.0005 >= RequiredWindowSeconds(r.levelNumber) &&
         r.longestWait <= kMaxWaitSeconds + 0.0005;
}

}  // namespace

// Works in rounds: collect steps for all levels below target, screen them in one batch, verify the
// best one of each level, and write back what is closer. Later rounds build on the levels and
// reports that earlier ones replaced.
int TightenTowardsTargets(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& screen,
                          const CheckOptions& verify, int jobs, std::uint32_t generatorSeed, const std::vector<int>& keep,
                          int rounds, const MissFn& miss, const std::function<bool()>& stop) {
  int changed = 0;
  std::vector<bool> touched(levels.size(), false);
  // `stop` is asked only between rounds, so a round that has begun runs to its end and leaves
  // levels and reports matching.
  for (int round = 0; round < rounds && !stop(); ++round) {
    // The levels still below their targets, each with its steps.
    std::vector<std::size_t> owner;
    std::vector<Level> steps;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const int n = levels[i].levelNumber;
      const Role role = RoleOf(n);
      if (role == Role::Tutorial || role == Role::Lesson || n <= kLessonsEnd) continue;
      if (std::find(keep.begin(), keep.end(), n) != keep.end()) continue;
      if (reports[i].attempts >= TargetAttempts(n)) continue;
      // Seeded by the level as it stands too, so that a run on a tightened table tries new steps.
      const std::uint32_t shape = static_cast<std::uint32_t>(TapsOf(levels[i]) * 64 + levels[i].rotateDelay * 2) ^
                                  (static_cast<std::uint32_t>(levels[i].rotateEase) << 12);
      // Doubling the delay keeps its half seconds in the whole number: 20 taps at 8.5 s give 1280
      // + 17 = 1297 before the curve is mixed in. The round number is part of the seed too, so a
      // level left unchanged can still get other steps next time.
      std::mt19937 rng(MixSeed(MixSeed(generatorSeed, static_cast<std::uint32_t>(n)), (7000u + round) ^ (shape << 8)));
      // `owner` grows with `steps`, so owner[k] is the index of the level that step k came from.
      for (Level& s : HarderSteps(levels[i], rng)) steps.push_back(s), owner.push_back(i);
    }
    if (steps.empty()) break;
    const auto screened = level_checker::CheckLevels(steps, screen, jobs);
    // The closest fair step of each level, against the level as it stands.
    std::vector<int> best(levels.size(), -1);
    std::vector<double> bestMiss(levels.size(), 1e9);
    for (std::size_t k = 0; k < steps.size(); ++k) {
      const LevelReport& r = screened[k];
      // Unfair steps drop out before distance counts, so a level may end up with no candidate and
      // keep best at -1.
      if (!KeepsWindows(r) || r.handWon < r.handRuns || r.attempts > kMaxAttempts) continue;
      const double m = miss(r, TargetAttempts(levels[owner[k]].levelNumber));
      // The strict comparison keeps the earlier step on a tie.
      if (m < bestMiss[owner[k]]) bestMiss[owner[k]] = m, best[owner[k]] = static_cast<int>(k);
    }
    std::vector<Level> chosen;
    std::vector<std::size_t> chosenFor;
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (best[i] >= 0) chosen.push_back(steps[static_cast<std::size_t>(best[i])]), chosenFor.push_back(i);
    // Screening figures only choose the candidate. The decision rests on this second check, made
    // with the `verify` options.
    const auto verified = level_checker::CheckLevels(chosen, verify, jobs);
    int kept = 0;
    for (std::size_t j = 0; j < chosen.size(); ++j) {
      const std::size_t i = chosenFor[j];
      const double target = TargetAttempts(levels[i].levelNumber);
      // The step must be strictly closer than the level as it stands. It may overshoot the target,
      // as long as it lands nearer by `miss`.
      if (!Keeps(verified[j]) || miss(verified[j], target) >= miss(reports[i], target)) continue;
      levels[i] = chosen[j];
      reports[i] = verified[j];
      ++kept;
      // Counts a level once, however many rounds change it.
      if (!touched[i]) touched[i] = true, ++changed;
    }
    std::fprintf(stderr, "tightening round %d: %zu steps tried, %zu levels with a fair one, %d made harder\n", round + 1,
                 steps.size(), chosen.size(), kept);
  }
  return changed;
}

int UseShuffledQueues(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs,
                      const std::vector<int>& keep, int want, double slack, const MissFn& miss) {
  auto ringsIn = [](const Level& l, bool top) {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += (top ? l.topLine(k) : l.bottomLine(k)) > 0 ? 1 : 0;
    return n;
  };
  // Levels already shuffled count towards `want`, so it is a total for the table and not a number
  // to add.
  int have = static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const Level& l) { return l.isRandom; }));
  std::vector<std::size_t> eligible;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Level& l = levels[i];
    const Role role = RoleOf(l.levelNumber);
    if (l.isRandom || (role != Role::Climb && role != Role::Peak) || !Unlocked(Element::Shuffle, l.levelNumber)) continue;
    if (std::find(keep.begin(), keep.end(), l.levelNumber) != keep.end()) continue;
    if (ringsIn(l, false) >= 2 || ringsIn(l, true) >= 2) eligible.push_back(i);
  }
  // Sorts by the share of the target reached: 2 attempts against a target of 4 (0.5) comes before
  // 3 against 4 (0.75). Equal shares stay in level order.
  std::stable_sort(eligible.begin(), eligible.end(), [&](std::size_t a, std::size_t b) {
    return reports[a].attempts / TargetAttempts(levels[a].levelNumber) <
           reports[b].attempts / TargetAttempts(levels[b].levelNumber);
  });
  int changed = 0;
  for (std::size_t from = 0; have < want && from < eligible.size();) {
    // Twice as many tries as shuffles still wanted, in one batch.
    const std::size_t n = std::min(eligible.size() - from, static_cast<std::size_t>(2 * (want - have)));
    std::vector<Level> tries;
    for (std::size_t k = 0; k < n; ++k) {
      Level l = levels[eligible[from + k]];
      l.isRandom = true;
      tries.push_back(l);
    }
    const auto checked = level_checker::CheckLevels(tries, verify, jobs);
    // Ends as soon as `want` is reached; tries left over in the batch are dropped even if they
    // passed.
    for (std::size_t k = 0; k < n && have < want; ++k) {
      const std::size_t i = eligible[from + k];
      const double target = TargetAttempts(levels[i].levelNumber);
      if (!Keeps(checked[k]) || miss(checked[k], target) > miss(reports[i], target) + slack) continue;
      levels[i] = tries[k];
      reports[i] = checked[k];
      ++have;
      ++changed;
    }
    from += n;
  }
  return changed;
}

// Relies on unsigned arithmetic wrapping around. The two arguments are not interchangeable, and
// the same pair gives the same result, which makes designs repeatable. Callers nest it as
// generator seed, level number, then a number of their own (from 3000, 4000 or 7000 up) that sets
// the passes' draws apart.
std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h;
}

int UseEveryCurve(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs) {
  int changed = 0;
  for (int c = 0; c < kPlayableCurves; ++c) {
    const auto curve = static_cast<qe::Ease>(c);
    // Looked up afresh for each curve, since a level changed for an earlier one may have held the
    // last use of this one.
    const bool used = std::any_of(levels.begin(), levels.end(), [&](const Level& l) { return l.rotateEase == curve; });
    if (used) continue;
    // Ordinary levels that may use it, spread over the table; lessons keep their own curve.
    std::vector<std::size_t> eligible;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const int n = levels[i].levelNumber;
      // Peaks are left out along with the lessons, so this pass doesn't disturb them.
      if ((RoleOf(n) == Role::Climb || RoleOf(n) == Role::Rest) && MayUse(n, curve)) eligible.push_back(i);
    }
    if (eligible.empty()) continue;
    // A jerky curve keeps the rules best on the calmest levels: try those first.
    std::stable_sort(eligible.begin(), eligible.end(),
                     [&](std::size_t a, std::size_t b) { return reports[a].difficulty < reports[b].difficulty; });
    // The minimum matters: resizing a shorter list up to 160 would append zeros, which stand for
    // the first level.
    eligible.resize(std::min<std::size_t>(eligible.size(), kCurveTries));
    std::vector<std::size_t> tried;
    std::vector<Level> candidates;
    for (std::size_t i : eligible) {
      Level l = levels[i];
      l.rotateEase = curve;
      candidates.push_back(l);
      tried.push_back(i);
    }
    const auto checked = level_checker::CheckLevels(candidates, verify, jobs);
    int kept = 0;
    for (std::size_t k = 0; k < candidates.size() && kept < kCurveKeeps; ++k) {
      // Only the rules decide here; the distance to the target attempts is not compared.
      if (!Keeps(checked[k])) continue;
      levels[tried[k]] = candidates[k];
      reports[tried[k]] = checked[k];
      ++kept;
      ++changed;
    }
  }
  return changed;
}

int SharpenPeaks(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs,
                 std::uint32_t generatorSeed) {
  // The logarithm makes the distance a matter of ratio: 2 attempts and 8 attempts are equally far
  // from a target of 4, both about 0.69.
  const auto miss = [](const LevelReport& r, double target) { return std::fabs(std::log(r.attempts / target)); };
  std::vector<std::size_t> peaks;
  std::vector<Level> designs;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const int n = levels[i].levelNumber;
    if (RoleOf(n) != Role::Peak || reports[i].attempts >= TargetAttempts(n)) continue;
    peaks.push_back(i);
    // Draws eight designs per peak, at pressures from 0.55 to 0.97. More designs at this step size
    // would go past 1.
    for (int d = 0; d < kPeakDesigns; ++d)
      designs.push_back(
          DesignLevel(n, 0.55 + 0.06 * d, MixSeed(MixSeed(generatorSeed, static_cast<std::uint32_t>(n)), 4000u + d)));
  }
  if (peaks.empty()) return 0;
  const auto checked = level_checker::CheckLevels(designs, verify, jobs);
  int changed = 0;
  for (std::size_t j = 0; j < peaks.size(); ++j) {
    const std::size_t i = peaks[j];
    const double target = TargetAttempts(levels[i].levelNumber);
    // Starting from the present level's distance means that a design must beat it, not just the
    // other designs.
    double bestMiss = miss(reports[i], target);
    int best = -1;
    for (int d = 0; d < kPeakDesigns; ++d) {
      // Designs lie in groups of eight in the order of `peaks`: design 3 of peak 2 is at 2 * 8 + 3
      // = 19.
      const std::size_t k = j * kPeakDesigns + static_cast<std::size_t>(d);
      if (!Keeps(checked[k]) || miss(checked[k], target) >= bestMiss) continue;
      bestMiss = miss(checked[k], target);
      best = static_cast<int>(k);
    }
    if (best < 0) continue;
    levels[i] = designs[static_cast<std::size_t>(best)];
    reports[i] = checked[static_cast<std::size_t>(best)];
    ++changed;
  }
  return changed;
}

int EaseRests(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs,
              std::uint32_t generatorSeed) {
  std::vector<std::size_t> rests;
  std::vector<Level> designs;
  // Starts at 1 because each rest is compared with the report just before it.
  for (std::size_t i = 1; i < levels.size(); ++i) {
    const int n = levels[i].levelNumber;
    if (RoleOf(n) != Role::Rest || RoleOf(n - 1) != Role::Peak) continue;
    // A rest is also drawn again when it is below its peak but over 1.1 times its own target: with
    // a peak at 6 and a target of 3 the limit is 3.3, so a rest at 4 is redone.
    if (reports[i].attempts <= std::min(reports[i - 1].attempts, 1.1 * TargetAttempts(n))) continue;
    rests.push_back(i);
    // Pressures run from 0 to 0.21, the gentle end of what SharpenPeaks draws from above.
    for (int d = 0; d < kRestDesigns; ++d)
      designs.push_back(DesignLevel(n, 0.03 * d, MixSeed(MixSeed(generatorSeed, static_cast<std::uint32_t>(n)), 3000u + d)));
  }
  if (rests.empty()) return 0;
  const auto checked = level_checker::CheckLevels(designs, verify, jobs);
  int changed = 0;
  for (std::size_t j = 0; j < rests.size(); ++j) {
    const std::size_t i = rests[j];
    int best = -1;
    for (int d = 0; d < kRestDesigns; ++d) {
      const std::size_t k = j * kRestDesigns + static_cast<std::size_t>(d);
      if (!Keeps(checked[k])) continue;
      // Fewest attempts wins, and equal attempts are settled by the lower difficulty.
      if (best < 0 || checked[k].attempts < checked[static_cast<std::size_t>(best)].attempts ||
          (checked[k].attempts == checked[static_cast<std::size_t>(best)].attempts &&
           checked[k].difficulty < checked[static_cast<std::size_t>(best)].difficulty))
        best = static_cast<int>(k);
    }
    // The rest changes only for strictly fewer attempts; lower difficulty alone is not enough.
    if (best < 0 || checked[static_cast<std::size_t>(best)].attempts >= reports[i].attempts) continue;
    levels[i] = designs[static_cast<std::size_t>(best)];
    reports[i] = checked[static_cast<std::size_t>(best)];
    ++changed;
  }
  return changed;
}

}  // namespace level_generator
