#pragma once
// Which kind of target a localized text or sprite component drives.
#include <cstdint>

namespace LumoraEngine::Localization {

enum class TextComponentType : std::int32_t {
  Text = 0,      ///< a text element of the 2D user interface (qe::UIText)
  TextMesh = 1,  ///< a text placed in the world (qe::TextMesh)
};

enum class SpriteComponentType : std::int32_t {
  Image = 0,           ///< an image element of the 2D user interface (qe::UIImage)
  SpriteRenderer = 1,  ///< a sprite drawn in the world (qe::SpriteRenderer)
};

}  // namespace LumoraEngine::Localization
