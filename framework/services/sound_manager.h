#pragma once
// The framework's scene-wide audio service: a music channel playing a list of tracks
// (one track repeated, or the list in sequence), an effect channel, and the switches
// and volumes of both kept in the persisted store. The channels are scene objects made
// on first use and dropped on every scene change; the manager itself lives on.
//
//   SoundManager::AddMusic(clip);
//   SoundManager::PlayMusic();
//   SoundManager::PlayEffect(click);
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "framework/core/singleton.h"

namespace qe {
class AudioSource;
class GameObject;
class Slider;
class Toggle;
}  // namespace qe

namespace LumoraEngine {

class SoundManager : public DesignPatterns::Singleton<SoundManager> {
 public:
  using Clip = std::shared_ptr<qe::AudioClip>;

  static constexpr std::string_view MusicOnPref = "___MUSIC_ON___";
  static constexpr std::string_view MusicVolumePref = "___MUSIC_VOLUME___";
  static constexpr std::string_view EffectOnPref = "___EFFECT_ON___";
  static constexpr std::string_view EffectVolumePref = "___EFFECT_VOLUME___";
  static constexpr std::string_view CurrentMusicPref = "___CURRENT_MUSIC___";

  /// The track in `musics` that plays (or played last).
  static inline int CurrentMusicIndex = 0;

  qe::AudioSource* mSonoreEffectSource = nullptr;  ///< the effect channel (see EffectChannel)
  qe::AudioSource* mMusicSource = nullptr;         ///< the music channel (see MusicChannel)
  std::vector<Clip> musics;
  bool isPlayingOnAwake = false;
  /// True: the current track repeats. False: the list plays in sequence.
  bool isLoop = true;

  SoundManager() = default;
  /// A copy is a manager of its own, without channels.
  SoundManager(const SoundManager& other);

  // ---- Volumes and state (static: they reach the one instance)
  static float MusicVolume();
  /// Stored, and applied to the music channel when there is one. Kept within [0, 1].
  static void SetMusicVolume(float volume);
  static float EffectVolume();
  static void SetEffectVolume(float volume);
  static bool IsPlayingMusic();
  static bool IsPlayingEffect();
  static int MusicCount();
  /// The music channel's clip while it plays; null otherwise.
  static Clip CurrentMusic();
  static bool Loop();
  /// Does not change an existing music channel.
  static void SetLoop(bool loop);

  // ---- Controls
  /// Sets each control from the current state, then binds it (so binding fires nothing).
  /// Any of them may be null.
  static void AddListeners(qe::Toggle* musicToggle, qe::Slider* musicSlider, qe::Toggle* effectToggle,
                           qe::Slider* effectSlider);

  // ---- Music
  static void PlayMusic();
  /// Remembers `index` as the current track (also in the store), then PlayMusic().
  static void PlayMusic(int index);
  static void AddMusic(Clip clip);
  static void StopMusic();
  static void PauseMusic();
  static void ResumeMusic();
  /// Shuffles the track list in place (music switched on only).
  static void ShuffleMusics();

  // ---- Effects
  /// Once on the effect channel at the effect volume, over anything playing (effects on only).
  static void PlayEffect(const Clip& clip);
  /// Once at `position` through fire-and-forget playback at full volume (effects on only).
  static void PlayEffect(const Clip& clip, qe::Vec3 position);

  /// The music switch: on when there are tracks and the stored switch is not 0.
  static bool HasMusic();
  /// Switching on stores 1 and plays; off stores 0 and stops the channel.
  static void SetHasMusic(bool on);
  static bool HasEffect();
  static void SetHasEffect(bool on);

  /// The live channels, or null (made on demand by the operations above).
  qe::AudioSource* MusicChannel() const;
  qe::AudioSource* EffectChannel() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  qe::AudioSource& EnsureMusicChannel();
  qe::AudioSource& EnsureEffectChannel();
  qe::AudioSource& MakeChannel(const char* name);
  qe::Routine Playlist();

  std::uint64_t mMusicObjectId = 0;
  std::uint64_t mEffectObjectId = 0;
  qe::GameObject* mMusicObject = nullptr;
  qe::GameObject* mEffectObject = nullptr;
};

}  // namespace LumoraEngine
