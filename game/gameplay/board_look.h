#pragma once
// What the board's pieces need to know of the game in play to colour themselves: the
// theme colour of the level and whether the single-colour mode is on. The manager hands
// it to dots and fans when it sets them up, so they never ask the manager back.
namespace Tamarow::Quennel2_Velloran {

struct BoardLook {
  int themeColorID = 0;    ///< palette index ring colours count from
  bool blackMode = false;  ///< one colour for everything, numbers show the ring
};

}  // namespace Tamarow::Quennel2_Velloran
