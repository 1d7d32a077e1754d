#pragma once
// The engine's audio output. A device loads clips and plays them as voices; any number
// of voices mix together, music being simply a looping voice. The base class keeps the
// voices' bookkeeping and reports events, so every backend behaves and reports alike;
// a backend only makes (or, when silent, pretends to make) the sound.
//
// Voices live in a fixed table, so starting one (a shot's sound, many times a level)
// never allocates: a clip's name is kept once per device and voices refer to it by
// index. When every place is taken, the oldest one-shot (or, with none, the oldest
// voice) is stopped to make room.
//
// Main thread only. Update() is called once per frame with the unscaled frame time.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_event.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qe {

class AudioDevice {
 public:
  using Observer = std::function<void(const AudioEvent&)>;
  /// Voices that can play at once.
  static constexpr std::size_t kMaxVoices = 32;

  /// Room for the names of a game's clips, so that the first play of each adds no allocation.
  AudioDevice() { m_clipNames.reserve(kMaxVoices); }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  /// "sdl" or "silent".
  virtual const char* BackendName() const = 0;

  /// Loads a WAV or Ogg Vorbis file. A missing or broken file gives nullptr and a log line.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;

  /// Starts a voice. Volume is clamped to [0, 1], pan to [-1 (left), 1 (right)].
  /// Returns kNoVoice (and logs) when the clip cannot be played on this device.
  VoiceId Play(const AudioClip& clip, float volume, bool loop, float pan = 0);
  /// Fire and forget: a voice of its own that mixes with whatever plays and ends by itself.
  VoiceId PlayOneShot(const AudioClip& clip, float volume = 1);

  /// Unknown, finished or already stopped voices are ignored (no event).
  void Stop(VoiceId voice);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  void SetVolume(VoiceId voice, float volume);
  void StopAll();
  /// Pauses every voice that plays now (as a phone does while something else takes the
  /// screen) and puts them in `paused`, oldest first, for Resume (its room is reused).
  void PauseAll(std::vector<VoiceId>& paused);

  /// Started, not paused and not yet at its end. False for unknown voices.
  bool IsPlaying(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;
  /// The voice's volume; 0 for unknown voices.
  float Volume(VoiceId voice) const;
  /// Voices started and not yet stopped or reported finished (paused ones included).
  std::size_t VoiceCount() const { return m_voiceCount; }

  /// Once per frame: advances the backend and reports voices that reached their end.
  /// A negative or non-finite dt counts as 0.
  void Update(double unscaledDt);

  /// Receives every event; pass an empty function to stop observing. The observer may
  /// call back into the device (start the next track when one finishes, for instance).
  void SetObserver(Observer observer) { m_observer = std::move(observer); }

 protected:
  struct Voice {
    VoiceId id = kNoVoice;       ///< kNoVoice: a free place in the table
    std::uint32_t slot = 0;      ///< its place in the table; backends keep their state by it
    std::uint32_t clipName = 0;  ///< index into the device's clip names
    double length = 0;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    float volume = 1;
    float pan = 0;
  };

  /// Starts the backend's sound for a new voice; false (after logging why) if it cannot.
  virtual bool StartVoice(const AudioClip& clip, const Voice& voice) = 0;
  /// Ends the backend's sound and forgets it; also called for voices that finished.
  virtual void StopVoice(const Voice& voice) = 0;
  virtual void PauseVoice(const Voice& voice) = 0;
  virtual void ResumeVoice(const Voice& voice) = 0;
  virtual void ApplyVolume(const Voice& voice) = 0;
  /// Moves the backend's clock on by dt (the silent device's only clock).
  virtual void Advance(double dt) = 0;
  /// True when a non-paused voice has played to its end.
  virtual bool VoiceEnded(const Voice& voice) const = 0;

  /// The live voice with this id, or null.
  const Voice* FindVoice(VoiceId id) const;
  const std::string& ClipName(const Voice& voice) const { return m_clipNames[voice.clipName]; }

 private:
  VoiceId Start(const AudioClip& clip, float volume, bool loop, float pan, bool oneShot);
  Voice* Find(VoiceId id);
  /// A free place in the table, making one by stopping the oldest voice when all are taken.
  Voice* FreeSlot();
  std::uint32_t ClipNameIndex(const std::string& name);
  /// Frees the voice's place and returns what it was.
  Voice Release(Voice& voice);
  void Report(AudioEventKind kind, const Voice& voice) const;

  std::array<Voice, kMaxVoices> m_voices{};
  std::size_t m_voiceCount = 0;
  /// Every clip name this device has played, once: a voice's start copies no text.
  std::vector<std::string> m_clipNames;
  VoiceId m_nextId = 1;
  Observer m_observer;
};

}  // namespace qe
