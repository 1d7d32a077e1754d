#pragma once
// Turns a level number and a pressure into a level record. The first twenty levels are
// written out by hand, each one small step; the rest are drawn from the elements the
// progression has unlocked by then, on as many rings as the progression plans for the
// level. Pressure (0 to 1) sets how full the rings get, which queues take part, how fast
// the rings turn and how jerky their curve is;
// the generator searches it until the checker's difficulty meets the level's target.
#include <cstdint>

#include "game/gameplay/level.h"

namespace level_generator {

using Tamarow::Quennel2_Velloran::Level;

/// Dots a ring holds with a comfortable gap (0.3) between them: rings 1 to 4.
inline constexpr int kRingCapacity[4] = {20, 29, 37, 46};

/// The hand-made tutorial level `level` (1 .. kTutorialEnd).
Level TutorialLevel(int level);

/// What a drawn level's difficulty comes from, beyond how full its rings are and how fast
/// they turn. `seed` picks one among those the progression has unlocked.
enum class Theme {
  Mixed,        ///< any of the unlocked elements together
  FullRing,     ///< an outer ring filling up, turning fast and steadily
  Neighbours,   ///< two neighbouring rings, which turn against each other
  BothQueues,   ///< both queues shoot at once, into one ring or two
  UnevenCurve,  ///< a curve that speeds up, steps back, bounces or swings
  Shuffled,     ///< rings fed by a shuffled queue
};
const char* ThemeName(Theme theme);
/// The theme DesignLevel gives `level` for `seed`.
Theme ThemeOf(int level, std::uint32_t seed);

/// A level drawn for `level` at `pressure`; `seed` picks among the many such levels. It
/// uses the rings the progression plans for the level, or `rings` of them when given.
Level DesignLevel(int level, double pressure, std::uint32_t seed, int rings = 0);

/// Taps a level takes (both queues shoot at once).
int TapsOf(const Level& level);

}  // namespace level_generator
