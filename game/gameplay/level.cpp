/*
 * Derives a level record from its number by arithmetic, gives indexed access to the per-ring
 * counts, and folds high level numbers back into the table's range. The derived record fills only
 * ring 1 and the bottom queue; other counts keep their zero defaults. The indexed accessors share
 * one table of member pointers.
 */
#include "game/gameplay/level.h"

#include <fmt/format.h>

namespace Tamarow::Quennel2_Velloran {

namespace {
constexpr int kEaseCount = 38;
// Curves that are passed over when a level picks its easing by number.
bool SkippedCurve(int f) { return (f >= 23 && f <= 25) || f == 36 || f == 37; }
}  // namespace

Level::Level(std::int32_t level) : levelNumber(level) {
  // Counts. Remainders follow the dividend's sign, as C++'s % does.
  switch (level) {
    case 1: onCenter1 = 0; bottomLine1 = 3; break;
    case 2: onCenter1 = 2; bottomLine1 = 4; break;
    case 3: onCenter1 = 4; bottomLine1 = 5; break;
    case 4: onCenter1 = 5; bottomLine1 = 6; break;
    default:
      // Ring and queue add up to 15 here: level 47 puts 9 - 7 = 2 dots on the ring and 7 + 6 = 13
      // in the queue.
      onCenter1 = 9 - level % 10;
      bottomLine1 = level % 10 + 6;
      break;
  }
  const int base = (level >= 21 && level <= 29) ? 8 : 10;
  // Odd levels subtract and the rest add: level 25 gets 8 - 1 = 7, level 26 gets 8 + 2 = 10.
  rotateDelay = static_cast<float>(level % 2 == 1 ? base - level % 3 : base + level % 3);
  rotateLoopType = level > maxLevel / 2 ? LevelLoopType::Yoyo : LevelLoopType::Incremental;
  int f = level % kEaseCount;
  if (f < 0) f += kEaseCount;  // a negative number still names a curve
  while (SkippedCurve(f)) f = (f + 1) % kEaseCount;
  // Level 61 starts at 61 % 38 = 23 and steps past 24 and 25 to 26; level 36 steps past 37 and
  // wraps to 0.
  rotateEase = static_cast<LevelEase>(f);
}

std::string Level::ToString() const {
  return fmt::format(
      "levelNumber = {} - numberDotsToCreate = {} - numberDotsOnCircle = {} - rotateDelay = {} - rotateVector = {} - "
      "rotateEase {} - rotateLoopType = {}",
      levelNumber, bottomLine1, onCenter1, rotateDelay, rotateVector().ToString(), qe::EaseName(rotateEase),
      qe::LoopTypeName(rotateLoopType));
}

namespace {
using Field = std::int32_t Level::*;
// The record's per-ring fields by kind and ring: the one place that maps a ring number
// to a named field.
constexpr Field kFields[3][4] = {
    {&Level::onCenter1, &Level::onCenter2, &Level::onCenter3, &Level::onCenter4},
    {&Level::bottomLine1, &Level::bottomLine2, &Level::bottomLine3, &Level::bottomLine4},
    {&Level::topLine1, &Level::topLine2, &Level::topLine3, &Level::topLine4},
};
}  // namespace

int Level::count(Count count, int ring) const {
  if (ring < 1 || ring > 4) return 0;
  // The enum value picks the row, so the order of Count must match the rows of kFields.
  return this->*kFields[static_cast<int>(count)][ring - 1];
}

void Level::SetCount(Count count, int ring, int v) {
  if (ring < 1 || ring > 4) return;
  this->*kFields[static_cast<int>(count)][ring - 1] = v;
}

std::int32_t FoldLevel(std::int32_t level) {
  if (level <= 1200) return level;
  // 1201 becomes 101, 2199 becomes 1099, and 2200 starts the cycle again at 100.
  return static_cast<std::int32_t>((static_cast<std::int64_t>(level) - 1200) % 1000 + 100);
}

}  // namespace Tamarow::Quennel2_Velloran
