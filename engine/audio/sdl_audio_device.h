#pragma once
// Audio through SDL_mixer: short sounds are decoded once into chunks played on mixer
// channels; long Ogg Vorbis tracks (music) are streamed, decoded as they play, on
// SDL_mixer's one music stream, so loading them costs no decoding at start-up. One
// track plays at a time: starting another ends the one playing. Only one SDL device can
// be open at a time (SDL_mixer is process-wide).
#include "engine/audio/audio_device.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qe {

class SdlMusicHandle;

struct SdlAudioOptions {
  std::string driver;       ///< SDL audio driver ("pulseaudio", "dummy", ...); empty: SDL's choice
  int frequency = 44100;
  int mixingChannels = 32;  ///< grows by doubling (up to 256) when every channel is busy
  int chunkSize = 1024;     ///< frames per mixing buffer: latency against robustness
};

class SdlAudioDevice final : public AudioDevice {
 public:
  /// Opens the output; nullptr when there is no usable device, the reason in `error`.
  static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioOptions& options, std::string& error);
  ~SdlAudioDevice() override;

  const char* BackendName() const override { return "sdl"; }
  /// Ogg Vorbis files longer than this are streamed rather than decoded ahead.
  static constexpr double kStreamSeconds = 10.0;

  /// Decodes a WAV file or a short Ogg Vorbis file into the device's format; opens a long
  /// Ogg Vorbis file for streaming.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

  int MixingChannels() const { return static_cast<int>(m_owner.size()); }

 protected:
  bool StartVoice(const AudioClip& clip, const Voice& voice) override;
  void StopVoice(const Voice& voice) override;
  void PauseVoice(const Voice& voice) override;
  void ResumeVoice(const Voice& voice) override;
  void ApplyVolume(const Voice& voice) override;
  void Advance(double) override {}
  bool VoiceEnded(const Voice& voice) const override;

 private:
  SdlAudioDevice(int frequency, int deviceChannels, int bytesPerSample, int mixingChannels);
  int FreeChannel();
  int ChannelOf(const Voice& voice) const;
  bool OwnsMusic(const Voice& voice) const { return m_musicVoice != kNoVoice && m_musicVoice == voice.id; }
  bool StartMusic(const SdlMusicHandle& music, const Voice& voice);

  int m_frequency;
  int m_deviceChannels;
  int m_bytesPerSample;
  std::vector<VoiceId> m_owner;             ///< per mixer channel: the voice on it, or kNoVoice
  std::array<int, kMaxVoices> m_channelOf;  ///< by the voice's place in the table: its mixer channel, or -1
  VoiceId m_musicVoice = kNoVoice;          ///< the voice on the music stream
};

}  // namespace qe
