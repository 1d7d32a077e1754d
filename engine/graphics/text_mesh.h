#pragma once
// Text in the world (the numbers on dots and on the centre ball), centred on the object.
#include <string>

#include "engine/core/math.h"
#include "engine/graphics/drawable.h"

namespace qe {

class TextMesh : public Drawable {
 public:
  std::string text;
  float characterSize = 0.5f;  ///< em height in world units
  Color color = Color::White();
  std::string language;        ///< language tag for Han forms ("ja", "zh-Hant"...)

  void Draw(Renderer& r) const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextMesh>(*this); }
};

}  // namespace qe
