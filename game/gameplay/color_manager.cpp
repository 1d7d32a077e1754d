/*
 * Looks up palette colours for any int index, including negative ones and ones past the end.
 */
#include "game/gameplay/color_manager.h"

namespace Tamarow::Quennel2_Velloran {

qe::Color ColorManager::Palette(int index) const {
  if (DotColors.empty()) return qe::Color::White();
  const int n = static_cast<int>(DotColors.size());
  // With 5 entries, index -1 gives (-1 + 5) % 5 = 4.
  return DotColors[static_cast<std::size_t>(((index % n) + n) % n)];
}

}  // namespace Tamarow::Quennel2_Velloran
