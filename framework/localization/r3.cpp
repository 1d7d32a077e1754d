/*
 * Looks the key up at call time, so fetch the asset again after a language change.
 */
#include "framework/localization/r3.h"

#include "framework/localization/kova_localization.h"

namespace LumoraEngine::Localization {

AudioClip R3::audios::Hello() { return KovaLocalization::GetAudio("Hello"); }

Sprite R3::sprites::LocalizedSprite() { return KovaLocalization::GetSprite("LocalizedSprite"); }

}  // namespace LumoraEngine::Localization
