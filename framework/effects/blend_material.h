#pragma once
// A material of the blending pass: named float and texture inputs read by its shader,
// which turns a source frame into a destination frame. The pass runs on the CPU, so the
// software and SDL renderers (and later the browser) show the same picture.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/render/image.h"

namespace LumoraEngine {

using Texture = std::shared_ptr<const qe::Image>;

class BlendMaterial;

/// The program of a material: computes `dst` from `src` and the material's inputs.
struct BlendShader {
  std::string name;
  void (*pass)(const BlendMaterial& material, const qe::Image& src, qe::Image& dst) = nullptr;

  /// The blending shader: the frame seen through the "_BlendTex" texture, bent by the
  /// normals of "_BumpMap".
  static std::shared_ptr<const BlendShader> Blending();
};

class BlendMaterial {
 public:
  explicit BlendMaterial(std::shared_ptr<const BlendShader> shader) : m_shader(std::move(shader)) {}

  void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
  /// 0 for an input never set, as a shader's default.
  float GetFloat(const std::string& name) const;
  void SetTexture(const std::string& name, Texture texture);
  Texture GetTexture(const std::string& name) const;
  /// How many times textures were bound (a re-bind costs an upload on a GPU).
  std::size_t textureBinds() const { return m_textureBinds; }

  /// Draws `src` into `dst` through the shader (dst takes src's size).
  void Blit(const qe::Image& src, qe::Image& dst) const;

 private:
  std::shared_ptr<const BlendShader> m_shader;
  std::map<std::string, float> m_floats;
  std::map<std::string, Texture> m_textures;
  std::size_t m_textureBinds = 0;
};

}  // namespace LumoraEngine
