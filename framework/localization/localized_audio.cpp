#include "framework/localization/localized_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "framework/core/debugger.h"
#include "framework/localization/kova_localization.h"

namespace LumoraEngine::Localization {

void LocalizedAudio::Play() {
  if (key.empty()) {
    Debugger::LogError("This audio key is null", gameObject());
    return;
  }
  clip = KovaLocalization::GetAudio(key);
  if (clip) {
    // Fire and forget, as a one-shot source at the origin that lasts the clip.
    if (qe::AudioSystem* audio = qe::AudioSystem::Current()) audio->PlayClipAtPoint(*clip, {0, 0, 0});
    return;
  }
  Debugger::LogError("There is not localized audio with the  key{0}", gameObject(), key);
}

}  // namespace LumoraEngine::Localization
