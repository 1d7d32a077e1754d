/*
 * Plays a component's clip through the current audio system's device and posts music or sound
 * events to the journal. The id of the main voice links Play to later stop, pause, mute and volume
 * calls. Without a device no voice starts, yet Play and PlayOneShot still post their events.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/core/journal.h"

namespace qe {

namespace {
AudioDevice* Device() {
  AudioSystem* s = AudioSystem::Current();
  return s ? &s->device() : nullptr;
}
const std::string& ClipName(const std::shared_ptr<AudioClip>& c) {
  static const std::string none;
  return c ? c->Name() : none;
}
}  // namespace

std::unique_ptr<Component> AudioSource::Clone() const {
  auto c = std::make_unique<AudioSource>(*this);
  // The voice belongs to the source being copied; keeping its id would let the clone's Stop end
  // that sound.
  c->m_voice = kNoVoice;
  return c;
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::SetMute(bool on) {
  if (m_mute == on) return;
  m_mute = on;
  // m_mute is already set, so EffectiveVolume gives 0 when muting and the voice runs on silently.
  if (AudioDevice* d = Device(); d && m_voice != kNoVoice) d->SetVolume(m_voice, EffectiveVolume());
  if (isMusic) PostFixedEvent("music", {{"action", on ? "mute" : "unmute"}, {"clip", ClipName(clip)}});
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (AudioDevice* d = Device(); d && m_voice != kNoVoice) d->SetVolume(m_voice, EffectiveVolume());
}

void AudioSource::Play() {
  AudioDevice* d = Device();
  if (d && m_voice != kNoVoice) d->Stop(m_voice);
  m_voice = kNoVoice;
  // With no clip, the old voice has still been stopped above.
  if (!clip) return;
  if (d) m_voice = d->Play(*clip, EffectiveVolume(), loop);
  if (isMusic) {
    PostFixedEvent("music", {{"action", "play"}, {"clip", clip->Name()}});
  } else {
    PostFixedEvent("sound", {{"clip", clip->Name()}, {"muted", m_mute}});
  }
}

void AudioSource::Stop() {
  if (m_voice == kNoVoice) return;
  if (AudioDevice* d = Device()) d->Stop(m_voice);
  m_voice = kNoVoice;
  if (isMusic) PostFixedEvent("music", {{"action", "stop"}, {"clip", ClipName(clip)}});
}

void AudioSource::Pause() {
  if (AudioDevice* d = Device(); d && m_voice != kNoVoice) d->Pause(m_voice);
}

void AudioSource::UnPause() {
  if (AudioDevice* d = Device(); d && m_voice != kNoVoice) d->Resume(m_voice);
}

bool AudioSource::isPlaying() const {
  AudioDevice* d = Device();
  return d && m_voice != kNoVoice && d->IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) return;
  // The id is not kept, so later mute or volume changes don't reach a one-shot.
  if (AudioDevice* d = Device()) d->PlayOneShot(*c, EffectiveVolume(volumeScale));
  PostFixedEvent("sound", {{"clip", c->Name()}, {"muted", m_mute}});
}

}  // namespace qe
