/*
 * The returned reference points into the object itself, so it stays valid only as long as that
 * DoubleColor does.
 */
#include "framework/core/double_color.h"

#include <stdexcept>
#include <string>

namespace LumoraEngine::Interpolations {

const Color& DoubleColor::operator[](int index) const {
  if (index == 0) return first;
  if (index == 1) return second;
  throw std::out_of_range("DoubleColor index must be 0 or 1, was " + std::to_string(index));
}

}  // namespace LumoraEngine::Interpolations
