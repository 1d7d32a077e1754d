#pragma once
// The ad-load chart: interstitials met over minutes of play, one line per run, with the
// rewarded videos watched in the legend.
#include <string>
#include <vector>

#include "tools/ad_pacing/pacing_run.h"

namespace ad_pacing {

/// Writes the chart of `runs` as a PNG of `width` x `height`. False when it cannot.
bool WritePacingPlot(const std::vector<PacingResult>& runs, const std::string& path, int width = 1400,
                     int height = 800);

}  // namespace ad_pacing
