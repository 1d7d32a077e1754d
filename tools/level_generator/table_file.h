#pragma once
// The generated level table as a designer reads it: the game's columns, then the
// checker's difficulty figure (which the game ignores), with comments that mark each
// block of ten levels and the level that introduces each element.
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/level.h"
#include "tools/level_checker/level_check.h"

namespace level_generator {

using Tamarow::Quennel2_Velloran::Level;

struct GeneratedLevel {
  Level level;
  double difficulty = 0;  ///< the checker's mean figure over its seeds
  double target = 0;      ///< the attempts the progression asked for
  level_checker::LevelReport report;  ///< the check it passed
};

/// `seeds`: the checker's seeds 1 .. seeds, on which every level was won.
std::string WriteGeneratedTable(const std::vector<GeneratedLevel>& levels, std::uint32_t generatorSeed, int seeds);

/// Plot data: level, target attempts, difficulty, role, narrowest and median window (ms),
/// longest wait (s), the human hand's attempts, the gap watcher's, the target line of the block.
std::string WriteDifficultyData(const std::vector<GeneratedLevel>& levels);

}  // namespace level_generator
