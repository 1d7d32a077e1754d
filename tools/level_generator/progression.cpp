#include "tools/level_generator/progression.h"

#include <algorithm>
#include <cmath>

namespace level_generator {

namespace {
using qe::Ease;
}

// Each element and each level appears once, which the lookups below rely on because they stop at
// the first match. Moving a row inside the tutorial leaves the hand-written levels as they are,
// since those don't read this table.
const std::vector<Lesson>& Lessons() {
  // Close together in the tutorial, then spaced so that each new element has some
  // levels of its own before the next one arrives.
  static const std::vector<Lesson> lessons = {
      {1, Element::Ring1, "ring 1 and the bottom queue"},
      {2, Element::StandingDots, "dots already standing on the ring"},
      {6, Element::TurnRight, "rings turning the other way"},
      {9, Element::GentleCurves, "rings that speed up and slow down (sine, quad, the default curve)"},
      {12, Element::TopQueue, "the top queue, alone"},
      {15, Element::BothQueues, "both queues shooting at once"},
      {18, Element::Ring2, "ring 2"},
      {23, Element::TwoRings, "two rings: shots to the inner ring pass the outer one"},
      {27, Element::Fans, "fans around the board"},
      {31, Element::FastCycles, "faster cycles"},
      {36, Element::Ring3, "ring 3"},
      {42, Element::StrongCurves, "stronger curves (cubic, quart, quint, circ)"},
      {48, Element::Shuffle, "shuffled queues"},
      {55, Element::ExpoCurves, "expo curves"},
      {62, Element::Ring4, "ring 4"},
      {70, Element::BackCurves, "back curves: rings step back before they go"},
      {80, Element::BounceCurves, "bounce curves"},
      {92, Element::ElasticCurves, "elastic curves: rings overshoot and swing"},
      {105, Element::FlashCurves, "flash curves: rings turn out and back within a cycle"},
  };
  return lessons;
}

std::optional<Element> IntroducedAt(int level) {
  for (const Lesson& l : Lessons())
    if (l.level == level) return l.element;
  return std::nullopt;
}

// An element without a row stays locked at every level.
bool Unlocked(Element element, int level) {
  for (const Lesson& l : Lessons())
    if (l.element == element) return level >= l.level;
  return false;
}

// The list is cumulative and starts with Linear, so it is never empty and a random pick from it is
// valid. The designer finds a lesson's new curves by comparing two neighbouring levels: level 42
// has 20 curves, 12 of them absent at 41.
std::vector<qe::Ease> CurvesAt(int level) {
  std::vector<Ease> out = {Ease::Linear};
  auto add = [&](Element e, std::initializer_list<Ease> curves) {
    if (Unlocked(e, level)) out.insert(out.end(), curves);
  };
  add(Element::GentleCurves, {Ease::Unset, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                              Ease::InOutQuad});
  add(Element::StrongCurves, {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
                              Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InCirc,
                              Ease::OutCirc, Ease::InOutCirc});
  add(Element::ExpoCurves, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo});
  add(Element::BackCurves, {Ease::InBack, Ease::OutBack, Ease::InOutBack});
  add(Element::BounceCurves, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce});
  add(Element::ElasticCurves, {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic});
  add(Element::FlashCurves, {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash});
  return out;
}

// PickCurve compares this with 0.25 + 0.9 * pressure. At pressure 0.3 the limit is 0.52, which
// lets in the quint curves (0.5) but not circ (0.55).
double CurveHarshness(qe::Ease e) {
  switch (e) {
    case Ease::Linear: return 0;
    case Ease::InSine:
    case Ease::OutSine:
    case Ease::InOutSine: return 0.1;
    case Ease::Unset:
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad: return 0.15;
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InOutCubic: return 0.3;
    case Ease::InQuart:
    case Ease::OutQuart:
    case Ease::InOutQuart: return 0.4;
    case Ease::InQuint:
    case Ease::OutQuint:
    case Ease::InOutQuint: return 0.5;
    case Ease::InCirc:
    case Ease::OutCirc:
    case Ease::InOutCirc: return 0.55;
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: return 0.6;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return 0.7;
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce: return 0.8;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return 0.85;
    default: return 1;
  }
}

// The order of the tests matters: level 70 would be a rest by its place in the ten, but its lesson
// wins.
Role RoleOf(int level) {
  if (level <= kTutorialEnd) return Role::Tutorial;
  if (IntroducedAt(level)) return Role::Lesson;
  switch ((level - 1) % 10) {
    case 8: return Role::Peak;
    case 9: return Role::Rest;
    default: return Role::Climb;
  }
}

const char* RoleName(Role role) {
  switch (role) {
    case Role::Tutorial: return "tutorial";
    case Role::Lesson: return "lesson";
    case Role::Rest: return "rest";
    case Role::Climb: return "climb";
    case Role::Peak: return "peak";
  }
  return "?";
}

double BlockMiddle(int level) { return (level - 1) / 10 * 10 + 5.5; }

double TargetLine(double level) {
  // Knots of the line: the lessons' calm start, then a steady climb that levels off at
  // three and a half to four tries from about level 900.
  static const double knots[][2] = {{0, 1.1}, {kLessonsEnd, 1.2}, {100, 1.5}, {200, 1.95}, {500, 2.7},
                                    {900, 3.6}, {1200, 3.85}};
  const double n = std::clamp(level, 0.0, 1200.0);
  for (std::size_t i = 1; i < std::size(knots); ++i)
    if (n <= knots[i][0])
      return knots[i - 1][1] + (knots[i][1] - knots[i - 1][1]) * (n - knots[i - 1][0]) / (knots[i][0] - knots[i - 1][0]);
  return knots[std::size(knots) - 1][1];
}

double BlockShape(int place) {
  // A climb through the block (mean 1 over the ten), a peak at the 9th and a rest at the 10th.
  static const double shape[10] = {0.86, 0.88, 0.9, 0.93, 0.96, 0.99, 1.02, 1.05, 1.6, 0.81};
  return shape[std::clamp(place, 0, 9)];
}

double TargetAttempts(int level) {
  if (level <= kTutorialEnd) return 1.0 + 0.005 * (level - 1);
  // The lessons' stretch stays calm: a few tries at most.
  if (level <= kLessonsEnd) return std::min(kLessonsMost - 0.05, TargetLine(level) * (RoleOf(level) == Role::Lesson ? 0.95 : 1.0));
  const double line = TargetLine(BlockMiddle(level));
  if (RoleOf(level) == Role::Lesson) return std::max(1.05, 0.8 * line);  // a new element, met in an easy level
  return line * BlockShape((level - 1) % 10);
}

// Natural log, the scale of the checker's difficulty figure, which the generator turns back into
// attempts with exp.
double TargetDifficulty(int level) { return std::log(TargetAttempts(level)); }

RingShares RingSharesAt(int level) {
  // Before a ring is unlocked its share goes to the fewer rings; later stages hold more
  // rings, a person's eye has more to follow.
  if (!Unlocked(Element::TwoRings, level)) return {{1, 0, 0, 0}};
  if (!Unlocked(Element::Ring3, level)) return {{0.45, 0.55, 0, 0}};
  if (!Unlocked(Element::Ring4, level)) return {{0.25, 0.5, 0.25, 0}};
  if (level <= 300) return {{0.14, 0.44, 0.3, 0.12}};
  if (level <= 700) return {{0.1, 0.38, 0.35, 0.17}};
  return {{0.08, 0.34, 0.37, 0.21}};
}

int PlannedRings(int level) {
  if (level <= kTutorialEnd) return 0;
  switch (IntroducedAt(level).value_or(Element::Ring1)) {
    case Element::Ring2:
    case Element::Ring3:
    case Element::Ring4: return 1;  // the new ring alone
    case Element::TwoRings:
    case Element::Shuffle: return 2;
    default: break;
  }
  // A fixed, well-spread draw per level (a golden-ratio sequence), so that every stretch
  // of levels holds close to its shares and a level keeps its count between runs.
  const double u = std::fmod(level * 0.6180339887498949 + 0.31, 1.0);
  const RingShares s = RingSharesAt(level);
  double acc = 0;
  for (int k = 0; k < 4; ++k) {
    acc += s.share[k];
    if (u < acc) return k + 1;
  }
  return 4;
}

int MinTaps(int level) {
  if (level <= kTutorialEnd) return std::min(3 + (level - 1) / 3, 8);
  return 8 + std::min(10, (level - kTutorialEnd) / 110);  // more shots as the table goes on
}

}  // namespace level_generator
