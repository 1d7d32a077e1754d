#pragma once
// Last touches on a drawn table, after every level has been picked: the rounds aim each
// level at its own target, so two things the table as a whole promises are seen to here.
// Every playable curve is used somewhere, the peak of each block asks what it should where
// the rules allow it, the rest level after each peak is no harder than the peak, and levels
// the drawing left below their targets are made harder step by step. Each replaces a level
// only by one that keeps every content rule.
#include <cstdint>
#include <functional>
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

/// Peak levels that fall short of their target are drawn again at high pressures; the
/// design that keeps every rule and comes closest to the target replaces them when it is
/// closer. Returns the levels changed.
int SharpenPeaks(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs,
                 std::uint32_t generatorSeed);

/// How far a level is from its target attempts (smaller is closer); the generator's measure.
using MissFn = std::function<double(const LevelReport& report, double targetAttempts)>;

/// Levels below their target are made harder by small steps, `rounds` times: one or three
/// queued dots more on one of their rings, a standing dot more on the fullest ring, a dot
/// for a ring into the queue that does not feed it yet (both queues at once), a harsher
/// curve, a cycle half a second or a second and a half shorter. The steps are screened by `screen` (the careful player on a few
/// seeds and a few hands), the closest one of each level is played by `verify`, and it
/// replaces the level when it keeps every rule and comes closer to the target. The
/// tutorial, the lessons and the levels in `keep` stay as they are; `stop` ends the rounds
/// early (a time budget). Returns the levels changed.
int TightenTowardsTargets(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& screen,
                          const CheckOptions& verify, int jobs, std::uint32_t generatorSeed, const std::vector<int>& keep,
                          int rounds, const MissFn& miss, const std::function<bool()>& stop);

/// Until `want` levels shuffle their queues: levels whose queues feed two rings or more try
/// a shuffled order (the ones furthest below their targets first, as a shuffle asks more of
/// the eye), and keep it when every rule still holds and the level comes no further from
/// its target than `slack` (in the terms of `miss`). Lessons, rests and `keep` stay.
/// Returns the levels changed.
int UseShuffledQueues(std::vector<Level>& levels, std::vector<LevelReport>& reports, const CheckOptions& verify, int jobs,
                      const std::vector<int>& keep, int want, double slack, const MissFn& miss);

/// A hash of two numbers, to seed designs.
std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b);

}  // namespace level_generator
