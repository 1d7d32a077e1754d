#pragma once
// The game's two audio players (they live for the whole run and remove later copies)
// and the one-shot sound object that switches itself off when its sound ends.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace Tamarow::Quennel2_Velloran {

class Sound : public qe::ComponentOf<Sound> {
 public:
  static inline Sound* instance = nullptr;
  qe::AudioSource* audioSource = nullptr;
  std::shared_ptr<qe::AudioClip> shot, pass, fail;

  void PlayShootSound();
  void PlayPassSound();
  void PlayFailSound();
  void Mute();
  void UnMute();

  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnCloned(const qe::CloneMap& map) override { audioSource = map.Map(audioSource); }
};

class Music : public qe::ComponentOf<Music> {
 public:
  static inline Music* instance = nullptr;
  qe::AudioSource* audioSource = nullptr;
  std::vector<std::shared_ptr<qe::AudioClip>> BGM;

  void Mute();
  void UnMute();
  /// Restarts the music with a random track.
  void ReSetBGM();

  void Awake() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void OnCloned(const qe::CloneMap& map) override { audioSource = map.Map(audioSource); }
};

class DesactivateSound : public qe::ComponentOf<DesactivateSound> {
 public:
  qe::AudioSource* aSource = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  qe::Routine Watch();
  qe::RoutineId m_watch = 0;
};

}  // namespace Tamarow::Quennel2_Velloran
