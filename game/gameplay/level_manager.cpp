/*
 * Looks up a level's record by number, checking the range before the table is indexed.
 */
#include "game/gameplay/level_manager.h"

#include <stdexcept>
#include <string>

namespace Tamarow::Quennel2_Velloran {

Level& LevelManager::GetLevel(int level) {
  // Testing for below 1 first keeps negative numbers from the cast, which would make them huge; an
  // empty table refuses every number.
  if (level < 1 || static_cast<std::size_t>(level) > levels.size())
    throw std::out_of_range("level " + std::to_string(level) + " is outside the level table (1 to " +
                            std::to_string(levels.size()) + ")");
  return levels[static_cast<std::size_t>(level - 1)];
}

}  // namespace Tamarow::Quennel2_Velloran
