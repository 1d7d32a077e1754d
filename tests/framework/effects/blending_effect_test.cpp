/*
 * Drives the blending pass on small images and checks both the values handed to its material and
 * the pixels that come out. The fixture supplies a complete effect that has not drawn yet; a test
 * changes some fields, calls OnRenderImage and reads the material or the destination. The material
 * is built by the first pass that draws, so it is read only after such a pass. Flat colours make
 * the expected pixel values simple to work out by hand.
 */
#include "framework/effects/blending_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace LumoraEngine {
namespace {

// Builds a new image on each call, so two textures of the same colour still differ as pointers,
// which is what the rebinding test compares.
Texture Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  auto img = std::make_shared<qe::Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img->Pixel(x, y);
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  return img;
}

// A flat normal map: no distortion wherever it is sampled.
Texture FlatNormals() { return Solid(4, 4, 128, 128, 255, 255); }

// Source red is 10 and blend red 250, so a pixel's red shows directly how much of the texture was
// mixed in. The destination starts empty and gets its size from the pass.
struct BlendingEffectTest : ::testing::Test {
  BlendingEffect effect;
  qe::Image source = *Solid(8, 8, 10, 20, 30, 255);
  qe::Image destination;
  void SetUp() override {
    effect.mainTexture = Solid(4, 4, 250, 250, 250, 255);
    effect.normalTexture = FlatNormals();
    effect.shader = BlendShader::Blending();
  }
};

// Two clamps are at work. Amount 2 in [0.2, 0.6] is first held to 1 and gives 0.6, where an
// unclamped amount would give 1.0. Then the position itself is held to 0..1: amount 1 in [0.8,
// 1.5] lands on 1.5 and is sent as 1.
TEST_F(BlendingEffectTest, BlendAmountIsThePositionBetweenTheLimitsClampedToUnit) {
  struct Case {
    float amount, min, max, sent;
  } cases[] = {
      {2, 0.2f, 0.6f, 0.6f}, {1, 0.8f, 1.5f, 1.0f}, {-1, 0.2f, 0.6f, 0.2f}, {0.5f, 0, 1, 0.5f}, {1, -0.5f, -0.2f, 0}};
  for (const Case& c : cases) {
    effect.amount = c.amount;
    effect.minBlendingValue = c.min;
    effect.maxBlendingValue = c.max;
    ASSERT_TRUE(effect.OnRenderImage(source, destination));
    EXPECT_FLOAT_EQ(effect.material->GetFloat("_BlendAmount"), c.sent) << c.amount << " " << c.min << " " << c.max;
  }
  effect.edgeSharpness = 3;
  effect.seethroughness = 0.4f;
  effect.distortion = 0.25f;
  effect.OnRenderImage(source, destination);
  EXPECT_FLOAT_EQ(effect.material->GetFloat("_EdgeSharpness"), 3);
  EXPECT_FLOAT_EQ(effect.material->GetFloat("_SeeThroughness"), 0.4f);
  EXPECT_FLOAT_EQ(effect.material->GetFloat("_Distortion"), 0.25f);
}

TEST_F(BlendingEffectTest, ExtremeValuesAreClampedAndANaNRefusesThePass) {
  // Limits at the ends of the float range used to overflow to infinity and, times an
  // amount of 0, to NaN, which drew the world black. The source is (10, 20, 30), the
  // blend texture opaque 250: a pixel's red is 10 + 240 * blend * (1 - see-through).
  const float big = 3e38f, inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  struct Case {
    float amount, min, max, sharp, see, distortion;
    bool drawn;
    float sent;  ///< the blend amount the material gets
    int red;     ///< a pixel's red after the pass (-1: the destination is untouched)
  };
  // Row one: blend 1 and see-through 0.2 give 10 + 240 * 0.8 = 202. In row three the middle of
  // -big and big is 0, so the source red 10 stays. A see-through of -inf counts as 0 and gives
  // 250, while +inf counts as 1 and gives 10.
  const Case cases[] = {
      {1, -big, big, 1, 0.2f, 0.1f, true, 1, 202},
      {0, -big, big, 1, 0.2f, 0.1f, true, 0, 10},
      {0.5f, -big, big, 1, 0.2f, 0.1f, true, 0, 10},
      {1, big, -big, 1, 0.2f, 0.1f, true, 0, 10},
      {1, 0, 1, inf, -inf, inf, true, 1, 250},  // infinities clamp to their ranges
      {1, 0, 1, -inf, inf, -inf, true, 1, 10},
      {1, -inf, inf, 1, 0.2f, 0.1f, false, 0, -1},  // -inf + inf: no position at all
      {nan, 0, 1, 1, 0.2f, 0.1f, false, 0, -1},
      {1, 0, nan, 1, 0.2f, 0.1f, false, 0, -1},
      {1, 0, 1, nan, 0.2f, 0.1f, false, 0, -1},
      {1, 0, 1, 1, nan, 0.1f, false, 0, -1},
      {1, 0, 1, 1, 0.2f, nan, false, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.amount << " in [" << c.min << ", " << c.max << "] sharp " << c.sharp
                                      << " see " << c.see << " distortion " << c.distortion);
    // Works on a copy, so that no row inherits fields or a material from the row before it.
    BlendingEffect e = effect;
    e.amount = c.amount;
    e.minBlendingValue = c.min;
    e.maxBlendingValue = c.max;
    e.edgeSharpness = c.sharp;
    e.seethroughness = c.see;
    e.distortion = c.distortion;
    // Refilled for each row with values no drawn pass produces here: red 1 and alpha 4 can survive
    // only if the pass left the destination alone.
    destination = *Solid(8, 8, 1, 2, 3, 4);
    EXPECT_EQ(e.OnRenderImage(source, destination), c.drawn);
    if (c.drawn) {
      EXPECT_FLOAT_EQ(e.material->GetFloat("_BlendAmount"), c.sent);
      for (const char* name : {"_EdgeSharpness", "_SeeThroughness", "_Distortion"})
        EXPECT_TRUE(std::isfinite(e.material->GetFloat(name))) << name;
    }
    EXPECT_EQ(destination.Pixel(3, 3)[0], c.drawn ? c.red : 1);
    EXPECT_EQ(destination.Pixel(3, 3)[3], c.drawn ? 255 : 4);
  }
}

// Takes away one input at a time. The refusal comes before anything is built, so both the
// destination and the material stay empty.
TEST_F(BlendingEffectTest, MissingTextureOrShaderLeavesTheImageAlone) {
  for (int missing = 0; missing < 3; ++missing) {
    BlendingEffect e = effect;
    if (missing == 0) e.mainTexture = nullptr;
    if (missing == 1) e.normalTexture = nullptr;
    if (missing == 2) e.shader = nullptr;
    qe::Image dst;
    EXPECT_FALSE(e.OnRenderImage(source, dst));
    EXPECT_TRUE(dst.Empty());
    EXPECT_EQ(e.material, nullptr);
  }
}

// The bind counter separates a rebind from a repeated draw: 2 after the first frame, still 2 after
// the second, and 3 once a new main texture has been drawn. The normal texture is not bound again.
TEST_F(BlendingEffectTest, ChangedTextureIsReboundOnceOnTheNextFrame) {
  effect.OnRenderImage(source, destination);
  const auto first = effect.material->textureBinds();
  EXPECT_EQ(first, 2u);  // both textures when the material is built
  effect.OnRenderImage(source, destination);
  EXPECT_EQ(effect.material->textureBinds(), first);

  const Texture other = Solid(4, 4, 0, 0, 0, 255);
  effect.SetMainTexture(other);
  EXPECT_EQ(effect.material->textureBinds(), first);  // nothing until a frame is drawn
  effect.OnRenderImage(source, destination);
  EXPECT_EQ(effect.material->textureBinds(), first + 1);
  EXPECT_EQ(effect.material->GetTexture("_BlendTex"), other);
  EXPECT_EQ(effect.material->GetTexture("_BumpMap"), effect.normalTexture);
  effect.OnRenderImage(source, destination);
  EXPECT_EQ(effect.material->textureBinds(), first + 1);
}

TEST_F(BlendingEffectTest, PassMixesTheTextureByAmountAndSeeThroughness) {
  effect.seethroughness = 0;
  effect.amount = 0;
  effect.OnRenderImage(source, destination);
  EXPECT_EQ(destination.rgba, source.rgba);  // amount 0: the frame as drawn
  effect.amount = 1;
  effect.OnRenderImage(source, destination);
  EXPECT_EQ(destination.Pixel(3, 3)[0], 250);  // an opaque texture covers it all
  // Blend 1 at see-through 0.5 gives 10 + 240 * 0.5 = 130.
  effect.seethroughness = 0.5f;
  effect.OnRenderImage(source, destination);
  EXPECT_EQ(destination.Pixel(3, 3)[0], 130);  // half of the frame still shows: (10 + 250) / 2
  EXPECT_EQ(destination.Pixel(3, 3)[3], 255);
}

TEST_F(BlendingEffectTest, DistortionShiftsThePictureAlongTheNormals) {
  // Red is four times the column, so a pixel tells which column it was sampled from. The last
  // column gives 59 * 4 = 236, which still fits in a byte.
  auto gradient = std::make_shared<qe::Image>(60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      gradient->Pixel(x, y)[0] = static_cast<std::uint8_t>(x * 4), gradient->Pixel(x, y)[3] = 255;
  effect.mainTexture = Solid(4, 4, 0, 0, 0, 0);            // fully transparent: only the bending shows
  effect.normalTexture = Solid(4, 4, 255, 128, 255, 255);  // normals lean towards +x
  effect.amount = 1;
  effect.distortion = 0.5f;  // reach: 0.5 * 60 / 6 = 5 pixels
  // Pixel 20 is read from column 25, so its red is 100 instead of 80. Rows are all alike, so a
  // vertical shift would not show.
  effect.OnRenderImage(*gradient, destination);
  EXPECT_EQ(destination.Pixel(20, 30)[0], gradient->Pixel(25, 30)[0]);
  EXPECT_EQ(destination.Pixel(59, 30)[0], gradient->Pixel(59, 30)[0]);  // clamped at the edge
}

TEST(BlendingEffectValidate, EdgeSharpnessStaysAtLeastOne) {
  BlendingEffect e;
  e.edgeSharpness = 0.2f;
  e.OnValidate();
  EXPECT_FLOAT_EQ(e.edgeSharpness, 1);
  e.edgeSharpness = 4;
  e.OnValidate();
  EXPECT_FLOAT_EQ(e.edgeSharpness, 4);
}

}  // namespace
}  // namespace LumoraEngine
