/*
 * Connects the button's click to a sound in Start and disconnects it in OnDestroy, which is needed
 * because the handler captures this.
 */
#include "framework/services/play_sound_on_click.h"

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace LumoraEngine {

void PlaySoundOnClick::Start() {
  auto* button = gameObject().GetComponent<qe::Button>();
  if (!button) return;
  m_subscription = button->onClick.Subscribe([this] {
    // The clip is read at each click, so a new one counts from the next click on; a null clip
    // plays nothing.
    if (qe::AudioSystem* audio = qe::AudioSystem::Current(); audio && clip) audio->PlayClipAtPoint(*clip, {0, 0, 0});
  });
}

void PlaySoundOnClick::OnDestroy() {
  // The button may outlive this component on the same object.
  if (auto* button = gameObject().GetComponent<qe::Button>(); button && m_subscription)
    button->onClick.Unsubscribe(m_subscription);
}

}  // namespace LumoraEngine
