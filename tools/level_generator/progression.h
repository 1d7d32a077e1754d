#pragma once
// The designed progression of the 1200 levels: when each element of the game first
// appears (one at a time, in a level that teaches it alone), which elements a level may
// use, and how hard it should be, in the tries a person needs. Difficulty rises steadily
// over the whole table along a target line, and each block of ten levels climbs to a
// peak (the 9th) and is followed by an easier rest level (the 10th).
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/ease.h"

namespace level_generator {

enum class Element {
  Ring1,          ///< ring 1 and the bottom queue: the first level
  StandingDots,   ///< dots already on the ring at the start
  TurnRight,      ///< the rings turn the other way
  GentleCurves,   ///< sine, quad and the default curve: rings speed up and slow down
  TopQueue,       ///< the queue above the board, alone
  BothQueues,     ///< both queues shoot at once
  Ring2,
  TwoRings,       ///< shots to an inner ring pass an outer one
  Fans,           ///< decoration around the board
  FastCycles,     ///< cycle times below eight seconds
  Ring3,
  StrongCurves,   ///< cubic, quart, quint, circ, linear
  Shuffle,        ///< the rings of a queue come in a shuffled order
  ExpoCurves,
  Ring4,
  BackCurves,     ///< rings step back before they go
  BounceCurves,
  ElasticCurves,  ///< rings overshoot and swing
  FlashCurves,    ///< rings turn out and back within a cycle
};

struct Lesson {
  int level;
  Element element;
  const char* name;
};

/// Every element with the level that introduces it, in order.
const std::vector<Lesson>& Lessons();
/// The element that level `level` introduces, if any.
std::optional<Element> IntroducedAt(int level);
/// Whether `element` may be used in level `level` (introduced there or before).
bool Unlocked(Element element, int level);

/// The curves a level may use.
std::vector<qe::Ease> CurvesAt(int level);
/// How hard a curve is to time: 0 (steady) to 1 (jerky).
double CurveHarshness(qe::Ease e);

enum class Role {
  Tutorial,  ///< the first levels, each a small step
  Lesson,    ///< introduces an element; kept easy
  Rest,      ///< an easier level after a peak
  Climb,     ///< ordinary levels, rising through their block
  Peak,      ///< the hardest level of its block
};
Role RoleOf(int level);
const char* RoleName(Role role);

/// The target line of the block means: the tries a person should need on average over
/// the block of ten around `level`.
double TargetLine(double level);
/// The middle of the block of ten that holds `level` (5.5 for levels 1 to 10).
double BlockMiddle(int level);
/// How hard the level at `place` (0 to 9) of a block is against the block's mean: a climb,
/// a peak (the 9th), a rest (the 10th).
double BlockShape(int place);
/// The tries a person should need on average to win level `level` (1: won at once).
double TargetAttempts(int level);
/// The same as the checker's difficulty figure (the sum over taps of -ln of the chance
/// that a person hits the window), which is the log of the attempts it predicts.
double TargetDifficulty(int level);
/// How many rings level `level` uses (1 to 4; 0 for the tutorial, which is written by
/// hand). Drawn from shares that move towards more rings as the table goes on, so that
/// the search for a level's difficulty cannot settle on the easiest boards; a lesson
/// keeps the rings it teaches.
int PlannedRings(int level);
/// The shares of one, two, three and four rings that PlannedRings draws from at `level`.
struct RingShares {
  double share[4];
};
RingShares RingSharesAt(int level);
/// Fewest taps a level may take (no trivially short levels after the tutorial).
int MinTaps(int level);
/// The last level of the tutorial.
inline constexpr int kTutorialEnd = 20;
/// The last level of the lessons' calm stretch, and the most tries any of its levels may take.
inline constexpr int kLessonsEnd = 30;
inline constexpr double kLessonsMost = 1.3;

}  // namespace level_generator
