#pragma once
// docs/levels/CONTENT.md: what the level table holds (how many levels use each element,
// the curves, the loop modes), how the difficulty runs, and the checker's summary.
#include <string>
#include <vector>

#include "tools/level_generator/table_file.h"

namespace level_generator {

struct ContentCounts {
  int levels = 0;
  int ringUse[4] = {};      ///< levels with any dot on ring k
  int ringsUsed[5] = {};    ///< levels using exactly n rings (index n)
  int standingDots = 0;
  int topQueue = 0;
  int bottomQueue = 0;
  int bothQueues = 0;
  int fans = 0;
  int shuffled = 0;
  int turningRight = 0;
  int loopModes[3] = {};
  int curveUse[38] = {};
  int distinctCurves = 0;
  int minTaps = 0, maxTaps = 0;
  double meanTaps = 0;
};

ContentCounts CountContent(const std::vector<Level>& levels);

std::string ContentMarkdown(const std::vector<GeneratedLevel>& levels, const std::string& checkerSummary);

}  // namespace level_generator
