/*
 * Renders a source frame through a blending material into a destination frame. OnRenderImage has
 * CheckMaterial build or refresh the material, pushes the current settings into it and then blits.
 * Enabling and disabling enter and leave the shared ImageEffects list.
 */
#include "framework/effects/blending_effect.h"

#include <algorithm>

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

// Limits 0.2 and 0.8 with amount 0.5 give 0.5; limits 0 and 2 with amount 0.75 give 1.5, cut to 1.
float BlendingEffect::BlendAmount() const {
  return std::clamp(minBlendingValue + std::clamp(amount, 0.0f, 1.0f) * (maxBlendingValue - minBlendingValue), 0.0f,
                    1.0f);
}

bool BlendingEffect::OnRenderImage(const qe::Image& source, qe::Image& destination) {
  if (!CheckMaterial()) return false;
  material->SetFloat("_BlendAmount", BlendAmount());
  material->SetFloat("_EdgeSharpness", edgeSharpness);
  material->SetFloat("_SeeThroughness", seethroughness);
  material->SetFloat("_Distortion", distortion);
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
