#pragma once
// A full-screen image effect: after the world is drawn, the frame is blended with a
// texture and bent by a normal map through the blending material. The host runs every
// enabled effect through ImageEffects.
#include <memory>

#include "engine/core/component.h"
#include "framework/effects/blend_material.h"

namespace LumoraEngine {

class BlendingEffect : public qe::ComponentOf<BlendingEffect> {
 public:
  /// Beyond these the picture no longer changes (every edge is a step; every pixel is
  /// pulled to the frame's border); they keep the pass's arithmetic finite.
  static constexpr float kMaxEdgeSharpness = 1e4f;
  static constexpr float kMaxDistortion = 100.0f;

  Texture _lastMainTex;
  Texture _lastNormalTex;
  float amount = 0.5f;
  float minBlendingValue = 0.0f;
  float maxBlendingValue = 1.0f;
  float edgeSharpness = 1.0f;
  float seethroughness = 0.2f;
  float distortion = 0.1f;
  Texture mainTexture;
  Texture normalTexture;
  std::shared_ptr<const BlendShader> shader;
  std::shared_ptr<BlendMaterial> material;

  /// The component's switch, as the inspector shows it.
  bool IsOn() const { return enabled(); }
  void SetOn(bool on) { SetEnabled(on); }
  float Amount() const { return amount; }
  void SetAmount(float v) { amount = v; }
  float SeeThroughness() const { return seethroughness; }
  void SetSeeThroughness(float v) { seethroughness = v; }
  float Distortion() const { return distortion; }
  void SetDistortion(float v) { distortion = v; }
  float EdgeSharpness() const { return edgeSharpness; }
  void SetEdgeSharpness(float v) { edgeSharpness = v; }
  float MinBlendingValue() const { return minBlendingValue; }
  void SetMinBlendingValue(float v) { minBlendingValue = v; }
  float MaxBlendingValue() const { return maxBlendingValue; }
  void SetMaxBlendingValue(float v) { maxBlendingValue = v; }
  Texture MainTexture() const { return mainTexture; }
  void SetMainTexture(Texture t) { mainTexture = std::move(t); }
  Texture NormalTexture() const { return normalTexture; }
  void SetNormalTexture(Texture t) { normalTexture = std::move(t); }

  /// False while a texture or the shader is missing; builds the material on first use
  /// and re-binds a texture that changed since the last rendered frame.
  bool CheckMaterial();
  /// The blend amount the material receives: the position between the limits, in [0, 1]
  /// (NaN only when a limit or the amount is NaN).
  float BlendAmount() const;
  /// After the camera has drawn `source`: draws it through the material into
  /// `destination`. Returns false (destination untouched) when the material test fails
  /// or a value is NaN; infinite values are clamped to their ranges.
  bool OnRenderImage(const qe::Image& source, qe::Image& destination);
  /// A value was edited in the inspector: the edge sharpness stays at least 1.
  void OnValidate();

  BlendingEffect() = default;
  BlendingEffect(const BlendingEffect&) = default;
  /// Leaves the effect list even when destroyed without being disabled first.
  ~BlendingEffect() override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace LumoraEngine
