#pragma once
// A sprite in the world: a disc, a rounded square or a picture, tinted by `color`.
// `size` is the sprite's extent in the object's own units.
#include <memory>

#include "engine/core/math.h"
#include "engine/graphics/drawable.h"
#include "engine/render/image.h"

namespace qe {

enum class SpriteShape { Disc, Square, Image };

class SpriteRenderer : public Drawable {
 public:
  SpriteShape shape = SpriteShape::Disc;
  Vec2 size{1, 1};
  Color color = Color::White();
  std::shared_ptr<const Image> sprite;  ///< used when shape is Image

  /// World-space extent of the sprite (its bounds), as the object's scale makes it.
  Vec2 boundsSize() const;
  void Draw(Renderer& r) const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }
};

}  // namespace qe
