#pragma once
// The material of the scene's background layer (the sky). "_Rotation" turns it, in
// degrees counter-clockwise; the host draws the layer behind the world while a texture is set.
#include <map>
#include <string>

#include "framework/effects/blend_material.h"

namespace LumoraEngine {

class SkyMaterial {
 public:
  /// The scene's one sky material.
  static SkyMaterial& Current();

  void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
  float GetFloat(const std::string& name) const;
  /// No picture, no inputs: a new scene starts with the plain background colour.
  void Reset() {
    m_floats.clear();
    texture.reset();
  }
  Texture texture;

 private:
  std::map<std::string, float> m_floats;
};

}  // namespace LumoraEngine
