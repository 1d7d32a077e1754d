#pragma once
// What an interpolation does at the end of each cycle.

namespace LumoraEngine::Interpolations {

enum class LoopTypes : int {
  Restart = 0,  ///< the next cycle runs from the start value again
  Reverse = 1,  ///< start and end values are swapped: cycles go back and forth
};

}  // namespace LumoraEngine::Interpolations
