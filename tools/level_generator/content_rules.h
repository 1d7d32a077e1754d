#pragma once
// What every level of the table must offer a person, measured by the level checker:
// windows of touch-free tap times wide enough for a hand (wider in the first levels),
// a usable window after no more than a few seconds of waiting, and a number of tries
// a human-hand player needs that stays bounded and follows the designed curve. The
// generator keeps only levels that meet these rules; the content test checks them.
#include <string>
#include <vector>

#include "tools/level_checker/level_check.h"

namespace level_generator {

/// Narrowest window of tap times a level must offer, seconds.
double RequiredWindowSeconds(int level);
/// Longest wait, from the moment the player may shoot, for a usable window.
inline constexpr double kMaxWaitSeconds = 4.0;
/// Most tries the human-hand player may need on average for any level.
inline constexpr double kMaxAttempts = 15.0;

/// The rules one level's report breaks (empty: none). Hand rules only when hand runs were made.
std::vector<std::string> RuleBreaches(const level_checker::LevelReport& report);

/// The rules the curve of expected attempts over consecutive levels breaks: the mean of
/// each block of ten may not jump from the block before by more than allowed, and the
/// rest level (the tenth) of a block is no harder than the block's peak (the ninth) in
/// most blocks. `reports` in level order, with hand runs.
std::vector<std::string> CurveBreaches(const std::vector<level_checker::LevelReport>& reports);

}  // namespace level_generator
