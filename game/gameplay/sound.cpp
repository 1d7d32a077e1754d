/*
 * Plays the effect sounds and a random background track, and switches a sound object off when its
 * sound has ended. Sound and Music each keep the first instance across scene loads, and both read
 * the saved sound setting once, in Awake; a later change reaches them only through Mute and
 * UnMute. DesactivateSound polls its source from a routine that lives between OnEnable and
 * OnDisable.
 */
#include "game/gameplay/sound.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/store/active_store.h"
#include "services/game_keys.h"

namespace Tamarow::Quennel2_Velloran {

namespace {
// A missing key reads as 1, so sound is on until a 0 has been stored.
bool SoundSettingOff() { return qe::ActiveStore().GetInt(Plus::GameKeys::Sound, 1) == 0; }
}  // namespace

void Sound::Awake() {
  if (instance && instance != this) {
    // A second player (a reloaded scene): the first one carries on.
    gameObject().engine().Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject().engine().DontDestroyOnLoad(gameObject());
  if (audioSource) audioSource->SetMute(SoundSettingOff());
}

void Sound::PlayShootSound() {
  if (audioSource) audioSource->PlayOneShot(shot);
}
void Sound::PlayPassSound() {
  if (audioSource) audioSource->PlayOneShot(pass);
}
void Sound::PlayFailSound() {
  if (audioSource) audioSource->PlayOneShot(fail);
}
void Sound::Mute() {
  if (audioSource) audioSource->SetMute(true);
}
void Sound::UnMute() {
  if (audioSource) audioSource->SetMute(false);
}

void Music::Awake() {
  if (instance && instance != this) {
    gameObject().engine().Destroy(gameObject());
    // Leaving here also keeps the extra copy from starting a second track.
    return;
  }
  instance = this;
  gameObject().engine().DontDestroyOnLoad(gameObject());
  // Muted before the first track starts, so nothing is heard when the setting is off.
  if (audioSource) audioSource->SetMute(SoundSettingOff());
  ReSetBGM();
}

void Music::Mute() {
  if (audioSource) audioSource->SetMute(true);
}
void Music::UnMute() {
  if (audioSource) audioSource->SetMute(false);
}

void Music::ReSetBGM() {
  if (!audioSource) return;
  audioSource->Stop();
  // With no tracks the music stays stopped, and the shared random numbers are not advanced.
  if (BGM.empty()) return;
  audioSource->clip = BGM[static_cast<std::size_t>(qe::SharedRandom().Range(0, static_cast<int>(BGM.size())))];
  audioSource->Play();
}

void DesactivateSound::Awake() { aSource = gameObject().GetComponent<qe::AudioSource>(); }

void DesactivateSound::OnEnable() {
  if (aSource) aSource->Play();
  m_watch = StartRoutine(Watch());
}

void DesactivateSound::OnDisable() {
  if (m_watch) StopRoutine(m_watch);
  m_watch = 0;
}

qe::Routine DesactivateSound::Watch() {
  // The first check waits a frame, which gives the sound started in OnEnable time to be playing.
  co_await qe::NextFrame{};
  while (true) {
    if (!aSource || !aSource->isPlaying()) {
      gameObject().SetActive(false);
      co_return;
    }
    co_await qe::NextFrame{};
  }
}

}  // namespace Tamarow::Quennel2_Velloran
