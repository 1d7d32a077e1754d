/*
 * Holds one process-wide sky material, built on first use, whose unset floats read as 0.
 */
#include "framework/effects/sky_material.h"

namespace LumoraEngine {

SkyMaterial& SkyMaterial::Current() {
  static SkyMaterial sky;
  return sky;
}

float SkyMaterial::GetFloat(const std::string& name) const {
  auto it = m_floats.find(name);
  return it == m_floats.end() ? 0.0f : it->second;
}

}  // namespace LumoraEngine
