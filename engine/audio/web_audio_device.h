#pragma once
// The browser's audio output: Web Audio plays the clips (started by the first tap, as
// browsers require), and the page tells when a voice has played to its end.
#include "engine/audio/audio_device.h"

namespace qe {

class WebAudioDevice final : public AudioDevice {
 public:
  const char* BackendName() const override { return "web"; }
  /// Reads the file's header for its length and hands the bytes to the page to decode.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

 protected:
  bool StartVoice(const AudioClip& clip, const Voice& voice) override;
  void StopVoice(const Voice& voice) override;
  void PauseVoice(const Voice& voice) override;
  void ResumeVoice(const Voice& voice) override;
  void ApplyVolume(const Voice& voice) override;
  void Advance(double) override {}
  bool VoiceEnded(const Voice& voice) const override;
};

}  // namespace qe
