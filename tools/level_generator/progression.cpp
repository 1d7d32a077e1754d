/*
 * Holds the plan of the level sequence: which element arrives at which level, which curves that
 * opens, and how hard and how long each level should be. The lesson table is the single source for
 * the first part, and the lookups over it feed both the designer's draws and the roles. Roles and
 * targets share one ten-level cycle that starts at levels ending in 1, with lessons cutting into
 * it. Everything here depends on its arguments alone, so repeated calls agree.
 */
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

// The result stays at 1 or above, so its logarithm is never negative.
double TargetAttempts(int level) {
  if (level <= kTutorialEnd) return 1.0 + 0.001 * (level - 1);
  const double n = level - kTutorialEnd;
  // The long rise levels off towards the end of the table.
  const double base = 0.03 + 0.9 * (1 - std::exp(-n / 450.0));
  // A swell over a hundred levels.
  const double swell = 1 + 0.15 * std::sin(2 * 3.14159265358979 * n / 100.0);
  // Within a block of ten: a climb to the peak, then a rest.
  static const double block[10] = {0.75, 0.8, 0.88, 0.95, 1.0, 1.08, 1.15, 1.25, 1.6, 0.45};
  // Level 29 has n = 9: base 0.048, swell 1.08 and block 1.6 give about 1.08 attempts. The last
  // two entries must stay in step with the peak and rest cases in RoleOf.
  double extra = base * swell * block[(level - 1) % 10];
  // A lesson drops both swell and block, so a new element is met at half the base wherever it
  // falls.
  if (RoleOf(level) == Role::Lesson) extra = base * 0.5;
  return 1 + extra;
}

// Natural log, the scale of the checker's difficulty figure, which the generator turns back into
// attempts with exp.
double TargetDifficulty(int level) { return std::log(TargetAttempts(level)); }

// Integer division makes steps: 3 taps at level 1, 4 at level 4, capped at 8. Later levels gain
// one tap per 150, from 9 at level 170 to 14 at 920, well under the designer's kMaxTaps.
int MinTaps(int level) {
  if (level <= kTutorialEnd) return std::min(3 + (level - 1) / 3, 8);
  return 8 + std::min(6, (level - kTutorialEnd) / 150);
}

}  // namespace level_generator
