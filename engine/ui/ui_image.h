#pragma once
// A coloured rectangle or picture. It can be filled partly (progress bars and timers:
// horizontal, vertical or radial), have rounded corners or be a circle (an ellipse in a
// non-square rectangle) for a clean flat look without artwork.
#include <memory>

#include "engine/render/image.h"
#include "engine/ui/shape_mask.h"
#include "engine/ui/ui_graphic.h"

namespace qe {

class UIImage : public ComponentOf<UIImage, UIGraphic> {
 public:
  enum class Type : std::uint8_t { Simple, Filled };
  // Values of fillOrigin: Horizontal and Vertical fills, then Radial360.
  static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

  UIImage() = default;
  /// Copies the settings; the copy makes its own pictures.
  UIImage(const UIImage& other);

  /// Drawn stretched over the rectangle and tinted by `color`; null: a plain colour.
  std::shared_ptr<const Image> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  ImageShape shape = ImageShape::Rectangle;
  /// Rounded corners, canvas units (Rectangle only).
  float cornerRadius = 0;

  /// 0..1; only Filled images use it.
  float fillAmount() const { return m_fillAmount; }
  /// Clamped to [0, 1]; not-a-number becomes 0.
  void SetFillAmount(float amount);

  void Draw(UIDrawContext& ctx, const UINode& node, Color tint) override;

  /// The picture made for the last draw that needed one (rounded, circular or radial).
  const Image& bakedImage() const { return m_baked; }

 private:
  float m_fillAmount = 1;
  Image m_baked;
  ShapeParams m_bakedParams;
  std::uint64_t m_bakedSpriteId = 0;
  std::uint32_t m_bakedSpriteVersion = 0;
};

}  // namespace qe
