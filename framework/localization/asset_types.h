#pragma once
// The engine assets the tables hold: sprites and flag pictures are shared RGBA images,
// audio clips are shared engine clips. Null stands for "none".
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/render/image.h"

namespace LumoraEngine::Localization {

using Sprite = std::shared_ptr<const qe::Image>;
using Texture2D = std::shared_ptr<const qe::Image>;
using AudioClip = std::shared_ptr<qe::AudioClip>;

}  // namespace LumoraEngine::Localization
