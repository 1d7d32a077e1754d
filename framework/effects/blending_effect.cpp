#include "framework/effects/blending_effect.h"

#include <algorithm>
#include <cmath>

#include "framework/effects/image_effects.h"

namespace LumoraEngine {

bool BlendingEffect::CheckMaterial() {
  if (!mainTexture || !normalTexture || !shader) return false;
  if (!material) {
    material = std::make_shared<BlendMaterial>(shader);
    material->SetTexture("_BlendTex", mainTexture);
    material->SetTexture("_BumpMap", normalTexture);
    return true;  // just bound: binding again for the first frame would only repeat it
  }
  // The last textures are recorded only after a blit, so a swap made between frames is still
  // noticed here.
  if (mainTexture != _lastMainTex) material->SetTexture("_BlendTex", mainTexture);
  if (normalTexture != _lastNormalTex) material->SetTexture("_BumpMap", normalTexture);
  return true;
}

float BlendingEffect::BlendAmount() const {
  // In double: limits near the float range (-3e38 and 3e38) would overflow to infinity,
  // and 0 times infinity is NaN, which passes both clamps. NaN limits give NaN still.
  const double a = std::clamp(amount, 0.0f, 1.0f);
  const double v = minBlendingValue + a * (static_cast<double>(maxBlendingValue) - minBlendingValue);
  return std::isnan(v) ? v : static_cast<float>(std::clamp(v, 0.0, 1.0));
}

bool BlendingEffect::OnRenderImage(const qe::Image& source, qe::Image& destination) {
  if (!CheckMaterial()) return false;
  // The pass gets finite values in its ranges: infinities are clamped, a NaN anywhere
  // refuses the pass (the frame is drawn as it is) rather than drawing the world black.
  const float blend = BlendAmount();
  if (std::isnan(blend) || std::isnan(amount) || std::isnan(edgeSharpness) || std::isnan(seethroughness) ||
      std::isnan(distortion))
    return false;
  material->SetFloat("_BlendAmount", blend);
  material->SetFloat("_EdgeSharpness", std::clamp(edgeSharpness, 1.0f, kMaxEdgeSharpness));
  material->SetFloat("_SeeThroughness", std::clamp(seethroughness, 0.0f, 1.0f));
  material->SetFloat("_Distortion", std::clamp(distortion, -kMaxDistortion, kMaxDistortion));
  material->Blit(source, destination);
  _lastMainTex = mainTexture;
  _lastNormalTex = normalTexture;
  return true;
}

void BlendingEffect::OnValidate() { edgeSharpness = std::max(1.0f, edgeSharpness); }

BlendingEffect::~BlendingEffect() { ImageEffects::Remove(this); }

void BlendingEffect::OnEnable() { ImageEffects::Add(this); }
void BlendingEffect::OnDisable() { ImageEffects::Remove(this); }

}  // namespace LumoraEngine
