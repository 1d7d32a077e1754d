#pragma once
// The level table file: tab-separated text with a heading row naming the columns
// (every field of the record, in any order). Lines starting with '#' are comments.
// Curves and loop modes may be written as numbers or by name ("InCirc", "Yoyo").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/level.h"

namespace Tamarow::Quennel2_Velloran {

struct LevelTableIssue {
  int line;  ///< 1-based line in the file
  std::string message;
};

struct LevelTableParse {
  std::vector<Level> levels;
  std::vector<LevelTableIssue> issues;  ///< rows that could not be read (skipped)
};

/// Reads a table. A row that cannot be read is reported and left out.
LevelTableParse ParseLevelTable(std::string_view text);
/// Writes a table with every column; ParseLevelTable reads it back unchanged.
std::string WriteLevelTable(const std::vector<Level>& levels);
/// The heading row (column names joined by tabs).
std::string LevelTableHeading();

/// Loads the table at `path` (DefaultLevelTablePath: levels/levels.tsv of the content folder); entries missing or unreadable there
/// are filled by the level-number constructor, so the table always has maxLevel rows.
std::vector<Level> LoadLevelTable(const std::string& path);
/// Why the table at `path` cannot start the game: it cannot be read ("cannot be read: it
/// is a folder"), or it holds no valid row ("has no valid row: line 2: ..."). Nothing
/// when it can.
std::optional<std::string> LevelTableProblem(const std::string& path);
std::string DefaultLevelTablePath();

}  // namespace Tamarow::Quennel2_Velloran
