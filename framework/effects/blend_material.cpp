#include "framework/effects/blend_material.h"

#include <algorithm>
#include <cmath>

namespace LumoraEngine {

float BlendMaterial::GetFloat(const std::string& name) const {
  auto it = m_floats.find(name);
  return it == m_floats.end() ? 0.0f : it->second;
}

void BlendMaterial::SetTexture(const std::string& name, Texture texture) {
  m_textures[name] = std::move(texture);
  ++m_textureBinds;
}

Texture BlendMaterial::GetTexture(const std::string& name) const {
  auto it = m_textures.find(name);
  return it == m_textures.end() ? nullptr : it->second;
}

void BlendMaterial::Blit(const qe::Image& src, qe::Image& dst) const {
  if (dst.width != src.width || dst.height != src.height) {
    dst.width = src.width;
    dst.height = src.height;
    dst.rgba.resize(src.rgba.size());
  }
  if (m_shader && m_shader->pass) {
    m_shader->pass(*this, src, dst);
  } else {
    dst.rgba = src.rgba;
  }
  ++dst.version;
}

namespace {

// Texel of `img` at (u, v) in [0, 1) with wrapping, nearest sample (textures are smooth).
const std::uint8_t* Texel(const qe::Image& img, float u, float v) {
  int x = static_cast<int>(std::floor(u * img.width)) % img.width;
  int y = static_cast<int>(std::floor(v * img.height)) % img.height;
  if (x < 0) x += img.width;
  if (y < 0) y += img.height;
  return img.Pixel(x, y);
}

// The frame is bent along the normal map's x and y by "_Distortion", then mixed with the blend texture: "_BlendAmount"
// is how much of it shows,
// "_EdgeSharpness" sharpens where its alpha rises, and "_SeeThroughness" keeps that
// share of the frame visible even under fully covering texels.
void BlendingPass(const BlendMaterial& m, const qe::Image& src, qe::Image& dst) {
  const Texture blend = m.GetTexture("_BlendTex");
  const Texture bump = m.GetTexture("_BumpMap");
  const float amount = std::clamp(m.GetFloat("_BlendAmount"), 0.0f, 1.0f);
  const float sharp = std::max(1.0f, m.GetFloat("_EdgeSharpness"));
  const float see = std::clamp(m.GetFloat("_SeeThroughness"), 0.0f, 1.0f);
  const float distortion = m.GetFloat("_Distortion");
  const bool hasBlend = blend && !blend->Empty();
  const bool hasBump = bump && !bump->Empty();
  const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
  // "_Distortion" 1 moves a pixel by up to a sixth of the frame's shorter side.
  const float reach = distortion * amount * std::min(w, h) / 6.0f;
  for (int y = 0; y < src.height; ++y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < src.width; ++x) {
      const float u = (x + 0.5f) / w;
      int sx = x, sy = y;
      if (hasBump && distortion != 0.0f) {
        const std::uint8_t* n = Texel(*bump, u, v);
        const float nx = n[0] / 127.5f - 1.0f, ny = n[1] / 127.5f - 1.0f;
        sx = std::clamp(static_cast<int>(std::lround(x + nx * reach)), 0, src.width - 1);
        sy = std::clamp(static_cast<int>(std::lround(y - ny * reach)), 0, src.height - 1);
      }
      const std::uint8_t* s = src.Pixel(sx, sy);
      std::uint8_t* d = dst.Pixel(x, y);
      if (!hasBlend) {
        std::copy(s, s + 4, d);
        continue;
      }
      const std::uint8_t* b = Texel(*blend, u, v);
      const float edge = std::clamp((b[3] / 255.0f - 0.5f) * sharp + 0.5f, 0.0f, 1.0f);
      const float k = amount * edge * (1.0f - see);
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(std::lround(s[c] + (b[c] - s[c]) * k));
      d[3] = s[3];
    }
  }
}

}  // namespace

std::shared_ptr<const BlendShader> BlendShader::Blending() {
  static const auto shader = std::make_shared<const BlendShader>(BlendShader{"Lumora/Blending", &BlendingPass});
  return shader;
}

}  // namespace LumoraEngine
