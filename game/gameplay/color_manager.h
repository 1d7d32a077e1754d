#pragma once
// The palette of the board and the fixed colours of the game.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Tamarow::Quennel2_Velloran {

class ColorManager : public qe::ComponentOf<ColorManager> {
 public:
  static inline ColorManager* instance = nullptr;
  std::vector<qe::Color> DotColors;  ///< ring k of a game uses entry (ThemeColorID + 2k) mod size
  qe::Color BlackMode;               ///< the one colour of single-colour mode
  qe::Color BackgroundColor;
  qe::Color SuccessColor;
  qe::Color UnlockColor;
  qe::Color FailColor;
  int PSNum = 0;                     ///< palette index of the centre ball and fans this game

  /// Palette entry `index` wrapped into the palette (white when the palette is empty).
  qe::Color Palette(int index) const;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Tamarow::Quennel2_Velloran
