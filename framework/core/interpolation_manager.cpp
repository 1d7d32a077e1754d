/*
 * Empties all pools through their type-independent interface, whatever their value types.
 */
#include "framework/core/interpolation_manager.h"

namespace LumoraEngine::Interpolations {

void InterpolationManager::Clear() {
  for (auto& [type, pool] : pools) pool->Clear();
}

}  // namespace LumoraEngine::Interpolations
