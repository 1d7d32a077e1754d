#pragma once
// What the checker tells a designer: the summary of a check over a table, the per-level
// report file, and the pieces of its command line that other tools share.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/level_checker/level_check.h"

namespace level_checker {

/// Level numbers from "1-100,205,300-310"; nullopt (and `error`) when malformed.
std::optional<std::vector<std::pair<int, int>>> ParseLevelRanges(std::string_view text, std::string& error);
bool InRanges(const std::vector<std::pair<int, int>>& ranges, int level);

/// Rows of a level table file; unreadable rows are described in `problems` and left out.
std::vector<Level> ReadLevelTableFile(const std::string& path, std::vector<std::string>& problems, bool& opened);

struct CheckTotals {
  int levels = 0;
  int wonAll = 0;
  int runs = 0;
  int runsWon = 0;
  float tightest = 0;
  double simulatedSeconds = 0;
  int forecastMisses = 0;
};
CheckTotals Totals(const std::vector<LevelReport>& reports);

/// The summary printed at the end of a check: totals, then every level not won on all seeds.
std::string FormatSummary(const std::vector<LevelReport>& reports, const CheckOptions& options, double wallSeconds);

/// Tab-separated report, one row per level, with a heading.
std::string FormatReportTable(const std::vector<LevelReport>& reports);

}  // namespace level_checker
