#pragma once
// Last touches on a drawn table, after every level has been picked: the rounds aim each
// level at its own target, so two things the table as a whole promises are seen to here.
// Every playable curve is used somewhere, and the rest level after each peak is no harder
// than the peak. Both replace a level only by one that keeps every content rule.
#include <cstdint>
#include <vector>

#include "tools/level_checker/level_check.h"

namespace level_generator {

using level_checker::CheckOptions;
using level_checker::LevelReport;
using Tamarow::Quennel2_Velloran::Level;

/// For each playable curve (0 to 35) no level uses: tries it on levels that may use it and
/// keeps up to a few of those that still keep every rule. `levels` and `reports` in level
/// order (index = level number - 1). Returns the levels changed.
int UseEveryCurve(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs);

/// Rest levels harder than the peak before them are drawn again at low pressures; the
/// easiest design that keeps every rule replaces them when it is easier. Returns the
/// levels changed.
int EaseRests(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs,
              std::uint32_t generatorSeed);

/// A hash of two numbers, to seed designs.
std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b);

}  // namespace level_generator
