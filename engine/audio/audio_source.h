#pragma once
// A sound player on a scene object: one clip played (and looped) as its main voice,
// plus fire-and-forget one-shots. Muting silences it without stopping it.
// Music sources report `music` events to the driver; effect sources report `sound`.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_event.h"
#include "engine/core/component.h"

namespace qe {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;
  bool isMusic = false;

  bool mute() const { return m_mute; }
  void SetMute(bool on);
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
  void SetVolume(float v);

  void Awake() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }
  std::unique_ptr<Component> Clone() const override;

 private:
  float EffectiveVolume(float scale = 1) const { return m_mute ? 0.f : volume * scale; }
  bool m_mute = false;
  VoiceId m_voice = kNoVoice;
};

}  // namespace qe
