#pragma once
// An audio device that makes no sound but keeps time: a voice plays for its clip's
// length of Update() time (forever when looping) and paused voices stand still. Used in
// tests and the headless driver, where it is fully deterministic (no wall clock).
#include "engine/audio/audio_device.h"

#include <array>

namespace qe {

class SilentAudioDevice final : public AudioDevice {
 public:
  const char* BackendName() const override { return "silent"; }
  /// Reads the file's header to learn the length; broken files are refused as on a real device.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

  /// Seconds the voice has played (within the current loop cycle for looping voices); 0 when unknown.
  double Position(VoiceId voice) const;

 protected:
  bool StartVoice(const AudioClip& clip, const Voice& voice) override;
  void StopVoice(const Voice& voice) override;
  void PauseVoice(const Voice& voice) override;
  void ResumeVoice(const Voice& voice) override;
  void ApplyVolume(const Voice&) override {}
  void Advance(double dt) override;
  bool VoiceEnded(const Voice& voice) const override;

 private:
  struct Track {
    bool playing = false;  ///< a voice holds this place
    double position = 0;
    double length = 0;
    bool loop = false;
    bool paused = false;
  };
  std::array<Track, kMaxVoices> m_tracks{};  ///< by the voice's place in the table
};

}  // namespace qe
