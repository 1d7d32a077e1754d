#pragma once
// What every level of the table must offer a person, measured by the level checker:
// windows of touch-free tap times wide enough for a hand (wider in the first levels),
// a usable window after no more than a few seconds of waiting, and a number of tries
// a human-hand player needs that stays bounded and follows the designed curve. The
// generator keeps only levels that meet these rules; the content test checks them.
#include <string>
#include <vector>

#include "game/gameplay/level.h"
#include "tools/level_checker/level_check.h"

namespace level_generator {

/// Narrowest window of tap times a level must offer, seconds.
double RequiredWindowSeconds(int level);
/// Longest wait, from the moment the player may shoot, for a usable window.
inline constexpr double kMaxWaitSeconds = 4.0;
/// Most tries the human-hand player may need on average for any level.
inline constexpr double kMaxAttempts = 12.0;
/// A person-like player gives up after this many tries (a level that needs more breaks the
/// rules anyway). The generator's figures and the content test's both count up to it.
inline constexpr int kMostTriesPlayed = 20;

/// The rules one level's report breaks (empty: none). Hand rules only when hand runs were made.
std::vector<std::string> RuleBreaches(const level_checker::LevelReport& report);

/// How closely the measured attempts must follow the designed curve. The defaults are the
/// table's promise, measured with the generator's players; a check with fewer players
/// (a noisier figure) loosens them.
struct CurveTolerance {
  double blockMean = 0.25;     ///< each block mean of the human hand within this share of the target line
  double gapBlockMean = 0.30;  ///< and of the gap watcher
  double peakRatio = 1.5;      ///< the 9th level of a block takes at least this times the block's mean
  double peakShare = 1.0;      ///< share of the blocks whose peak and rest must hold
  double rise = 0.05;          ///< a stretch of fifty levels may fall below the one before by this share
  double slack = 0;            ///< added to the bounds on single levels (the lessons' 1.3, the 12 of any level)
};

/// The rules the curve of expected attempts breaks: levels 1 to 30 at most 1.3 tries and no
/// level more than 12; every block of ten after level 30 with its mean near the target
/// line (for both players), its 9th level a peak well above the mean and its 10th a rest
/// below it; and the means of fifty levels rising from stretch to stretch. `reports` in
/// level order, with hand runs (and gap runs for the gap watcher's rule).
std::vector<std::string> CurveBreaches(const std::vector<level_checker::LevelReport>& reports,
                                       const CurveTolerance& tolerance = {});

/// The rules the mix of rings breaks: in every stretch after the lessons (31-300, 301-700,
/// 701-1200) the share of one-ring boards at most 0.1 above the planned share, and the
/// share of boards of three or four rings at most 0.1 below it. A search for difficulty
/// must not settle on the plainest boards. `levels` in level order.
std::vector<std::string> RingMixBreaches(const std::vector<Tamarow::Quennel2_Velloran::Level>& levels);

}  // namespace level_generator
