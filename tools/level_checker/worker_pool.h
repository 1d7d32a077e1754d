#pragma once
// Checks many levels on all cores. The game keeps process-wide state (the shared random
// generator, the current engine, the managers' static instances, static events), so the
// runs go to worker processes, not threads: the checker forks workers that take one
// (level, seed) run at a time from a counter in shared memory and write its outcome
// into a shared slot. A worker that dies is replaced; its run counts as lost.
#include <functional>
#include <vector>

#include "tools/level_checker/level_check.h"

namespace level_checker {

/// Called in the parent now and then with the runs finished so far.
using ProgressFn = std::function<void(int done, int total)>;

/// One report per level, in the order given. `jobs` <= 1 plays everything in this process.
std::vector<LevelReport> CheckLevels(const std::vector<Level>& levels, const CheckOptions& options, int jobs,
                                     const ProgressFn& progress = {});

/// The number of hardware threads (at least 1).
int HardwareJobs();

}  // namespace level_checker
