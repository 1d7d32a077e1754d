#include "game/gameplay/level.h"

#include <fmt/format.h>

#include "engine/store/active_store.h"
#include "services/game_keys.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
constexpr int kEaseCount = 38;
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
      onCenter1 = 9 - level % 10;
      bottomLine1 = level % 10 + 6;
      break;
  }
  const int base = (level >= 21 && level <= 29) ? 8 : 10;
  rotateDelay = static_cast<float>(level % 2 == 1 ? base - level % 3 : base + level % 3);
  rotateLoopType = level > maxLevel / 2 ? LevelLoopType::Yoyo : LevelLoopType::Incremental;
  int f = level % kEaseCount;
  if (f < 0) f += kEaseCount;  // a negative number still names a curve
  while (SkippedCurve(f)) f = (f + 1) % kEaseCount;
  rotateEase = static_cast<LevelEase>(f);
  if (level > maxLevel) {
    qe::ActiveStore().SetInt(Plus::GameKeys::LevelUnlocked, 1200);
    qe::ActiveStore().SetInt(Plus::GameKeys::LastPlayed, 1200);
  }
}

std::string Level::ToString() const {
  return fmt::format(
      "levelNumber = {} - numberDotsToCreate = {} - numberDotsOnCircle = {} - rotateDelay = {} - rotateVector = {} - "
      "rotateEase {} - rotateLoopType = {}",
      levelNumber, bottomLine1, onCenter1, rotateDelay, rotateVector().ToString(), qe::EaseName(rotateEase),
      qe::LoopTypeName(rotateLoopType));
}

int Level::onCenter(int ring) const {
  switch (ring) { case 1: return onCenter1; case 2: return onCenter2; case 3: return onCenter3; case 4: return onCenter4; }
  return 0;
}
int Level::bottomLine(int ring) const {
  switch (ring) { case 1: return bottomLine1; case 2: return bottomLine2; case 3: return bottomLine3; case 4: return bottomLine4; }
  return 0;
}
int Level::topLine(int ring) const {
  switch (ring) { case 1: return topLine1; case 2: return topLine2; case 3: return topLine3; case 4: return topLine4; }
  return 0;
}
void Level::SetOnCenter(int ring, int v) {
  switch (ring) { case 1: onCenter1 = v; break; case 2: onCenter2 = v; break; case 3: onCenter3 = v; break; case 4: onCenter4 = v; break; }
}
void Level::SetBottomLine(int ring, int v) {
  switch (ring) { case 1: bottomLine1 = v; break; case 2: bottomLine2 = v; break; case 3: bottomLine3 = v; break; case 4: bottomLine4 = v; break; }
}
void Level::SetTopLine(int ring, int v) {
  switch (ring) { case 1: topLine1 = v; break; case 2: topLine2 = v; break; case 3: topLine3 = v; break; case 4: topLine4 = v; break; }
}

std::int32_t FoldLevel(std::int32_t level) {
  if (level <= 1200) return level;
  return static_cast<std::int32_t>((static_cast<std::int64_t>(level) - 1200) % 1000 + 100);
}

}  // namespace Tamarow::Quennel2_Velloran
