#include "tools/level_generator/level_designer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "tools/level_generator/progression.h"

namespace level_generator {

namespace {

using qe::Ease;
using qe::LoopType;

struct Tutorial {
  int ring;  ///< the one ring used
  int standing, bottom, top;
  float delay;
  bool right;
  Ease ease;
};

// One new thing at a time: few dots, then standing dots, the other direction, curves,
// the top queue, both queues, ring 2. Each keeps the content rules: wide windows, and
// a window at least every few seconds (the levels that take both queues turn faster,
// so that both entry points come clear often).
const Tutorial kTutorial[kTutorialEnd] = {
    {1, 0, 3, 0, 9, false, Ease::Linear},       // 1 three dots, nothing in the way
    {1, 2, 4, 0, 12, false, Ease::InSine},      // 2 dots already standing on the ring (a slow start)
    {1, 3, 4, 0, 10, false, Ease::Linear},      // 3
    {1, 3, 5, 0, 10, false, Ease::Linear},      // 4
    {1, 4, 5, 0, 10, false, Ease::Linear},      // 5
    {1, 3, 5, 0, 10, true, Ease::Linear},       // 6 turning the other way
    {1, 4, 5, 0, 9.5f, true, Ease::Linear},     // 7
    {1, 5, 6, 0, 10, false, Ease::Linear},      // 8
    {1, 3, 6, 0, 10, false, Ease::InOutSine},   // 9 speeding up and slowing down
    {1, 4, 6, 0, 10, true, Ease::OutQuad},      // 10
    {1, 5, 6, 0, 9.5f, false, Ease::Unset},     // 11
    {1, 3, 0, 6, 10, false, Ease::InOutSine},   // 12 the top queue alone
    {1, 4, 0, 7, 10, true, Ease::InSine},       // 13
    {1, 4, 7, 0, 8, true, Ease::InOutQuad},     // 14
    {1, 2, 4, 4, 8, false, Ease::Linear},       // 15 both queues at once
    {1, 4, 4, 4, 8, true, Ease::OutSine},       // 16
    {1, 4, 5, 4, 9.5f, false, Ease::InOutSine}, // 17
    {2, 4, 6, 0, 10, false, Ease::Linear},      // 18 ring 2
    {2, 5, 4, 4, 10, true, Ease::InOutQuad},    // 19
    {2, 6, 8, 0, 9.5f, false, Ease::OutQuad},   // 20
};

/// The longest a level may be, in taps: longer as the table goes on.
int MaxTaps(int level) { return 30 + std::min(12, std::max(0, level - 100) / 80); }

double Uniform(std::mt19937& rng, double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
int Pick(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
bool Chance(std::mt19937& rng, double p) { return Uniform(rng, 0, 1) < p; }

/// The curves that level `level` makes available for the first time.
std::vector<Ease> CurvesNewAt(int level) {
  const std::vector<Ease> now = CurvesAt(level), before = CurvesAt(level - 1);
  std::vector<Ease> fresh;
  for (Ease c : now)
    if (std::find(before.begin(), before.end(), c) == before.end()) fresh.push_back(c);
  return fresh;
}

/// The curves of the latest curve lesson are favoured for a while, so that they are played.
std::vector<Ease> NewestCurves(int level) {
  const Element curveLessons[] = {Element::FlashCurves, Element::ElasticCurves, Element::BounceCurves,
                                  Element::BackCurves, Element::ExpoCurves, Element::StrongCurves,
                                  Element::GentleCurves};
  for (Element e : curveLessons)
    for (const Lesson& l : Lessons())
      if (l.element == e && level >= l.level) return level - l.level > 25 ? std::vector<Ease>{} : CurvesNewAt(l.level);
  return {};
}

Ease PickCurve(int level, double pressure, std::mt19937& rng) {
  const std::vector<Ease> fresh = NewestCurves(level);
  if (!fresh.empty() && Chance(rng, 0.45)) return fresh[static_cast<std::size_t>(Pick(rng, static_cast<int>(fresh.size())))];
  // Harsher curves as the pressure rises; every unlocked curve stays possible.
  std::vector<Ease> all = CurvesAt(level), fitting;
  const double limit = 0.25 + 0.9 * pressure;
  for (Ease c : all)
    if (CurveHarshness(c) <= limit) fitting.push_back(c);
  const std::vector<Ease>& from = fitting.empty() || Chance(rng, 0.15) ? all : fitting;
  return from[static_cast<std::size_t>(Pick(rng, static_cast<int>(from.size())))];
}

std::vector<int> UnlockedRings(int level) {
  std::vector<int> rings = {1};
  if (Unlocked(Element::Ring2, level)) rings.push_back(2);
  if (Unlocked(Element::Ring3, level)) rings.push_back(3);
  if (Unlocked(Element::Ring4, level)) rings.push_back(4);
  return rings;
}

/// Steady curves: a person can time them by eye.
Ease PickSteadyCurve(int level, std::mt19937& rng) {
  std::vector<Ease> steady;
  for (Ease c : CurvesAt(level))
    if (CurveHarshness(c) <= 0.15) steady.push_back(c);
  return steady[static_cast<std::size_t>(Pick(rng, static_cast<int>(steady.size())))];
}

/// Uneven curves: the harshest half of those unlocked, the newest favoured.
Ease PickUnevenCurve(int level, std::mt19937& rng) {
  const std::vector<Ease> fresh = NewestCurves(level);
  if (!fresh.empty() && Chance(rng, 0.5)) return fresh[static_cast<std::size_t>(Pick(rng, static_cast<int>(fresh.size())))];
  std::vector<Ease> all = CurvesAt(level), harsh;
  double most = 0;
  for (Ease c : all) most = std::max(most, CurveHarshness(c));
  for (Ease c : all)
    if (CurveHarshness(c) >= 0.5 * most) harsh.push_back(c);
  return harsh[static_cast<std::size_t>(Pick(rng, static_cast<int>(harsh.size())))];
}

}  // namespace

const char* ThemeName(Theme theme) {
  switch (theme) {
    case Theme::Mixed: return "mixed";
    case Theme::FullRing: return "full ring";
    case Theme::Neighbours: return "neighbouring rings";
    case Theme::BothQueues: return "both queues";
    case Theme::UnevenCurve: return "uneven curve";
    case Theme::Shuffled: return "shuffled queue";
  }
  return "?";
}

Theme ThemeOf(int level, std::uint32_t seed) {
  if (level <= kTutorialEnd || IntroducedAt(level)) return Theme::Mixed;  // a lesson shows its element plainly
  std::vector<Theme> open = {Theme::Mixed, Theme::FullRing};
  const bool severalRings = PlannedRings(level) >= 2;
  if (Unlocked(Element::TwoRings, level) && severalRings) open.push_back(Theme::Neighbours);
  if (Unlocked(Element::BothQueues, level)) open.push_back(Theme::BothQueues);
  if (Unlocked(Element::StrongCurves, level)) open.push_back(Theme::UnevenCurve);
  if (Unlocked(Element::Shuffle, level) && severalRings) open.push_back(Theme::Shuffled);
  // A full ring is the plainest hard level; it grows more common as the table goes on.
  std::vector<double> weights(open.size(), 1.0);
  weights[1] = 1.0 + level / 300.0;
  std::mt19937 rng(seed ^ 0x7468656du);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  return open[pick(rng)];
}

int TapsOf(const Level& l) {
  int bottom = 0, top = 0;
  for (int k = 1; k <= 4; ++k) bottom += l.bottomLine(k), top += l.topLine(k);
  return std::max(bottom, top);
}

Level TutorialLevel(int level) {
  const Tutorial& t = kTutorial[std::clamp(level, 1, kTutorialEnd) - 1];
  Level l;
  l.levelNumber = level;
  l.SetOnCenter(t.ring, t.standing);
  l.SetBottomLine(t.ring, t.bottom);
  l.SetTopLine(t.ring, t.top);
  l.rotateDelay = t.delay;
  l.rotateRight = t.right;
  l.rotateEase = t.ease;
  l.rotateLoopType = LoopType::Incremental;
  return l;
}

Level DesignLevel(int level, double pressure, std::uint32_t seed, int ringsWanted) {
  if (level <= kTutorialEnd) return TutorialLevel(level);
  std::mt19937 rng(seed);
  const double p = std::clamp(pressure, 0.0, 1.0);
  const std::optional<Element> lesson = IntroducedAt(level);
  Level l;
  l.levelNumber = level;

  const Theme theme = ThemeOf(level, seed);
  // ---- Rings: how many (the plan's count), which, how full.
  const std::vector<int> unlocked = UnlockedRings(level);
  const int count = std::clamp(ringsWanted > 0 ? ringsWanted : PlannedRings(level), 1, static_cast<int>(unlocked.size()));
  const int last = unlocked.back();
  std::vector<int> rings;
  if (theme == Theme::Neighbours || theme == Theme::Shuffled) {
    // Two neighbouring rings (or, for a shuffle, maybe one apart) carry the level.
    const int first = 1 + Pick(rng, last - 1);
    int second = first + 1;
    if (theme == Theme::Shuffled && count >= 3 && first + 2 <= last && Chance(rng, 0.5)) second = first + 2;
    rings = {first, second};
  } else if (theme == Theme::FullRing) {
    // A full ring is an outer one: fast, its many gaps come round often.
    rings = {std::max(1, last - (count < last && Chance(rng, 0.3) ? 1 : 0))};
  }
  // The rest of the count from the other unlocked rings, at random.
  std::vector<int> others;
  for (int k : unlocked)
    if (std::find(rings.begin(), rings.end(), k) == rings.end()) others.push_back(k);
  std::shuffle(others.begin(), others.end(), rng);
  for (int k : others)
    if (static_cast<int>(rings.size()) < count) rings.push_back(k);
  while (static_cast<int>(rings.size()) > count) rings.pop_back();
  if (lesson == Element::Ring2 || lesson == Element::Ring3 || lesson == Element::Ring4) {
    rings = {lesson == Element::Ring2 ? 2 : lesson == Element::Ring3 ? 3 : 4};  // the new ring alone
  } else if (lesson == Element::TwoRings || lesson == Element::Shuffle) {
    rings = {1, 2};
  }
  // The ring that makes a themed level hard: the outer of its pair, or its full ring.
  const int hardRing = theme == Theme::FullRing ? rings.front() : theme == Theme::Mixed || theme == Theme::UnevenCurve ? 0 : std::max(rings[0], rings.size() > 1 ? rings[1] : rings[0]);
  std::sort(rings.begin(), rings.end());
  const bool standingDots = Unlocked(Element::StandingDots, level);
  // Queue layout: bottom only, top only, or both.
  int layout = 0;  // 0 bottom, 1 top, 2 both
  if (Unlocked(Element::BothQueues, level)) {
    const double u = Uniform(rng, 0, 1);
    layout = u < 0.30 - 0.15 * p ? 0 : u < 0.42 - 0.2 * p ? 1 : 2;
  } else if (Unlocked(Element::TopQueue, level)) {
    layout = Chance(rng, 0.35) ? 1 : 0;
  }
  if (theme == Theme::BothQueues) layout = 2;
  else if (theme != Theme::Mixed) layout = layout == 2 ? Pick(rng, 2) : layout;
  if (lesson == Element::TwoRings || lesson == Element::Shuffle || lesson == Element::Ring2 || lesson == Element::Ring3 ||
      lesson == Element::Ring4)
    layout = 0;

  std::array<int, 4> standing{}, bottom{}, top{};
  const double crowd = 1 - 0.1 * (static_cast<int>(rings.size()) - 1);  // several rings: each a little emptier
  for (int k : rings) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // The ring that makes a themed level hard is its outermost one: filled up to where the
    // last gaps are only just wide enough; the others stay light.
    const bool filling = k == hardRing;
    double fill = 0;
    if (filling) {
      fill = std::clamp((theme == Theme::FullRing ? 0.3 + 0.35 * p : 0.25 + 0.35 * p) + Uniform(rng, -0.03, 0.03), 0.1, 0.86);
    } else {
      const double light = theme == Theme::Mixed ? 0.16 + 0.5 * p : 0.12 + 0.25 * p;
      fill = std::clamp((light + Uniform(rng, -0.08, 0.08)) * crowd, 0.08, 0.72);
    }
    const int total = std::max(3, static_cast<int>(std::lround(fill * kRingCapacity[i])));
    standing[i] = standingDots ? static_cast<int>(std::lround(total * (filling ? Uniform(rng, 0.15, 0.35) : Uniform(rng, 0.15, 0.5)))) : 0;
    const int queued = std::max(1, total - standing[i]);
    if (layout == 0) {
      bottom[i] = queued;
    } else if (layout == 1) {
      top[i] = queued;
    } else {
      const double share = Chance(rng, 0.25) ? (Chance(rng, 0.5) ? 0.0 : 1.0) : Uniform(rng, 0.3, 0.7);
      top[i] = static_cast<int>(std::lround(queued * share));
      bottom[i] = queued - top[i];
    }
  }
  // No trivially short level: lengthen the queues (on the emptiest rings) up to the minimum.
  auto taps = [&] {
    int b = 0, t = 0;
    for (int k = 0; k < 4; ++k) b += bottom[static_cast<std::size_t>(k)], t += top[static_cast<std::size_t>(k)];
    return std::max(b, t);
  };
  for (int guard = 0; taps() < MinTaps(level) && guard < 200; ++guard) {
    int best = rings.front();
    double bestFill = 2;
    for (int k : rings) {
      const std::size_t i = static_cast<std::size_t>(k - 1);
      const double f = static_cast<double>(standing[i] + bottom[i] + top[i]) / kRingCapacity[i];
      if (f < bestFill) bestFill = f, best = k;
    }
    const std::size_t i = static_cast<std::size_t>(best - 1);
    if (bestFill >= 0.75 && standing[i] > 0) {
      --standing[i];  // a full ring: a standing dot becomes a queued one
    }
    int b = 0, t = 0;
    for (int k = 0; k < 4; ++k) b += bottom[static_cast<std::size_t>(k)], t += top[static_cast<std::size_t>(k)];
    if (layout == 1 || (layout == 2 && t < b)) {
      ++top[i];
    } else {
      ++bottom[i];
    }
  }
  // Nor an endless one: long queues are cut back evenly.
  while (taps() > MaxTaps(level)) {
    for (int k : rings) {
      const std::size_t i = static_cast<std::size_t>(k - 1);
      if (bottom[i] > 1) --bottom[i];
      if (top[i] > 1) --top[i];
    }
  }
  for (int k = 1; k <= 4; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    l.SetOnCenter(k, standing[i]);
    l.SetBottomLine(k, bottom[i]);
    l.SetTopLine(k, top[i]);
  }

  // ---- Motion.
  // Slow rings keep a blocked entry point blocked for long: a person should not wait
  // more than a few seconds for a window, so even easy levels turn briskly.
  const double slowest = 10, fastest = Unlocked(Element::FastCycles, level) ? 4.5 : 8;
  double delay = 9.8 - 5.0 * p + Uniform(rng, -1.0, 1.0);
  // A full ring must turn fast, or a blocked entry point stays blocked for long.
  if (theme == Theme::FullRing || theme == Theme::Neighbours || theme == Theme::BothQueues)
    delay = fastest + 1.0 * (1 - p) + Uniform(rng, -0.3, 0.3);
  if (lesson == Element::FastCycles) delay = 7;
  delay = std::clamp(delay, fastest, slowest);
  l.rotateDelay = static_cast<float>(std::round(delay * 2) / 2);
  l.rotateRight = Unlocked(Element::TurnRight, level) && Chance(rng, 0.5);
  l.rotateEase = theme == Theme::Mixed         ? PickCurve(level, p, rng)
                 : theme == Theme::UnevenCurve ? PickUnevenCurve(level, rng)
                                               : PickSteadyCurve(level, rng);
  if (lesson) {
    const std::vector<Ease> fresh = CurvesNewAt(level);
    if (!fresh.empty()) l.rotateEase = fresh[static_cast<std::size_t>(Pick(rng, static_cast<int>(fresh.size())))];
  }
  // The loop mode only shows if a cycle ever ran twice; every mode is used.
  l.rotateLoopType = static_cast<LoopType>(Pick(rng, 3));

  // ---- Decoration and shuffling.
  if (Unlocked(Element::Fans, level) && (lesson == Element::Fans || Chance(rng, 0.4))) {
    l.leftFan = lesson == Element::Fans || Chance(rng, 0.6);
    l.rightFan = lesson == Element::Fans || Chance(rng, 0.6);
    l.topFan = lesson == Element::Fans || Chance(rng, 0.5);
    l.bottomFan = lesson == Element::Fans || Chance(rng, 0.5);
  }
  auto ringsIn = [&](bool topQueue) {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += (topQueue ? l.topLine(k) : l.bottomLine(k)) > 0 ? 1 : 0;
    return n;
  };
  if (Unlocked(Element::Shuffle, level) && (ringsIn(false) >= 2 || ringsIn(true) >= 2))
    l.isRandom = lesson == Element::Shuffle || theme == Theme::Shuffled || (theme == Theme::Mixed && Chance(rng, 0.3 + 0.4 * p));
  return l;
}

}  // namespace level_generator
