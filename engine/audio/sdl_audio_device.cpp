#include "engine/audio/sdl_audio_device.h"

#include "engine/audio/alsa_messages.h"
#include "engine/audio/audio_file_info.h"
#include "engine/core/file_contents.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace qe {
namespace {

// Upper bound for both the count asked for in Open and the growth in FreeChannel.
constexpr int kMaxMixingChannels = 256;
bool g_deviceOpen = false;  // SDL_mixer has one output per process

/// Owns a decoded chunk; freeing it also halts any channel still playing it.
class SdlClipHandle final : public AudioClipHandle {
 public:
  // Takes over the chunk. Copying is deleted because two handles would free the same chunk twice.
  explicit SdlClipHandle(Mix_Chunk* chunk) : m_chunk(chunk) {}
  ~SdlClipHandle() override { Mix_FreeChunk(m_chunk); }
  SdlClipHandle(const SdlClipHandle&) = delete;
  SdlClipHandle& operator=(const SdlClipHandle&) = delete;
  Mix_Chunk* Chunk() const { return m_chunk; }

 private:
  Mix_Chunk* m_chunk;
};

}  // namespace

/// An Ogg Vorbis track opened for streaming; freeing it stops it when it plays.
class SdlMusicHandle final : public AudioClipHandle {
 public:
  explicit SdlMusicHandle(Mix_Music* music) : m_music(music) {}
  ~SdlMusicHandle() override { Mix_FreeMusic(m_music); }
  SdlMusicHandle(const SdlMusicHandle&) = delete;
  SdlMusicHandle& operator=(const SdlMusicHandle&) = delete;
  Mix_Music* Music() const { return m_music; }

 private:
  Mix_Music* m_music;
};

namespace {

// Maps 0..1 to SDL_mixer's 0..128, rounded to nearest: 0.5 gives 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

/// SDL_mixer keeps each channel's panning state in memory it allocates at the channel's
/// first pan; setting the centre pan on every channel up front keeps that out of play.
void PreparePanning(int fromChannel, int toChannel) {
  // 255 on both sides is full level left and right, so this changes nothing that can be heard.
  for (int c = fromChannel; c < toChannel; ++c) Mix_SetPanning(c, 255, 255);
}

// Expects pan in [-1, 1]; a value outside could give a negative level that wraps in the Uint8
// cast. Example: pan 0.5 gives left 127.5, rounded to 128, and right 255.
void ApplyPan(int channel, float pan) {
  // Balance: the far side fades out, the near side stays at full level. At centre SDL
  // removes the panning effect altogether.
  const auto left = static_cast<Uint8>(std::lround(255.0 * std::min(1.0f, 1.0f - pan)));
  const auto right = static_cast<Uint8>(std::lround(255.0 * std::min(1.0f, 1.0f + pan)));
  Mix_SetPanning(channel, left, right);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioOptions& options, std::string& error) {
  if (g_deviceOpen) {
    error = "an SDL audio device is already open";
    return nullptr;
  }
  // The hint has to be in place before SDL_InitSubSystem, which is where SDL picks its driver.
  if (!options.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
  SilenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // Missing Ogg support is not fatal: the device still opens and WAV clips can be loaded.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    LogWarning("audio: SDL_mixer has no Ogg Vorbis support ({}); music will not load", Mix_GetError());
  // From here a failure has to undo both earlier steps, the mixer library and the audio subsystem,
  // so that a later Open starts afresh.
  if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.chunkSize) != 0) {
    error = std::string("SDL_mixer: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The output may run at another rate or layout than requested. Clip lengths are computed from
  // these values, so they are read back instead of taken from the options.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // The clamp keeps at least one channel, so doubling in FreeChannel can make progress; a request
  // for 0 becomes 1.
  const int mixing = Mix_AllocateChannels(std::clamp(options.mixingChannels, 1, kMaxMixingChannels));
  PreparePanning(0, mixing);
  g_deviceOpen = true;
  LogInfo("audio: {} output at {} Hz, {} channels, {} mixing channels", SDL_GetCurrentAudioDriver(), frequency,
          channels, mixing);
  // The constructor is private, which rules out make_unique. A 16-bit sample format is passed on
  // as 2 bytes per sample.
  return std::unique_ptr<SdlAudioDevice>(
      new SdlAudioDevice(frequency, channels, SDL_AUDIO_BITSIZE(format) / 8, mixing));
}

SdlAudioDevice::SdlAudioDevice(int frequency, int deviceChannels, int bytesPerSample, int mixingChannels)
    : m_frequency(frequency),
      m_deviceChannels(deviceChannels),
      m_bytesPerSample(bytesPerSample),
      m_owner(static_cast<std::size_t>(mixingChannels), kNoVoice) {
  // Slots start at -1 because 0 is a valid channel number.
  m_channelOf.fill(-1);
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceOpen = false;
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(const std::string& path) {
  // A FIFO would block the loader's open and a folder reads as an error: refused first.
  if (std::string why; !IsRegularInputFile(path, why)) {
    LogWarning("audio: cannot load '{}': cannot open the file: it {}", path, why);
    return nullptr;
  }
  std::string error;
  const auto file = ReadAudioFileInfo(path, error);  // the source's own layout, for callers
  if (file && file->format == AudioFileFormat::OggVorbis && file->Seconds() > kStreamSeconds) {
    // Decoding a few minutes of music ahead would hold start-up for a long moment.
    if (Mix_Music* music = Mix_LoadMUS(path.c_str())) {
      AudioClipInfo info{ClipNameFromPath(path), path, file->Seconds(), file->channels, file->sampleRate};
      return std::make_shared<AudioClip>(std::move(info), std::make_unique<SdlMusicHandle>(music));
    }
    LogWarning("audio: cannot open '{}' for streaming ({}); decoding it whole", path, Mix_GetError());
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    LogWarning("audio: cannot load '{}': {}", path, Mix_GetError());
    return nullptr;
  }
  auto handle = std::make_unique<SdlClipHandle>(chunk);
  AudioClipInfo info{ClipNameFromPath(path), path, 0, m_deviceChannels, m_frequency};
  // The length is what will actually play: the decoded chunk, in the device's format.
  const double frameBytes = static_cast<double>(m_bytesPerSample) * m_deviceChannels;
  info.length = frameBytes > 0 && m_frequency > 0 ? chunk->alen / frameBytes / m_frequency : 0.0;
  if (file) {
    info.channels = file->channels;
    info.sampleRate = file->sampleRate;
  }
  return std::make_shared<AudioClip>(std::move(info), std::move(handle));
}

// Returns the lowest channel that has no owner and is not playing, or -1. When there is none, the
// pool doubles up to the cap and the first new channel is returned: 32 busy channels become 64 and
// the result is 32, while 200 become 256.
int SdlAudioDevice::FreeChannel() {
  for (std::size_t c = 0; c < m_owner.size(); ++c)
    if (m_owner[c] == kNoVoice && !Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
  const int have = static_cast<int>(m_owner.size());
  if (have >= kMaxMixingChannels) return -1;
  const int grown = Mix_AllocateChannels(std::min(have * 2, kMaxMixingChannels));
  // Only the new channels are prepared; starting at 0 would reset the pan of voices already
  // playing.
  PreparePanning(have, grown);
  m_owner.resize(static_cast<std::size_t>(grown), kNoVoice);
  // If the mixer granted no more channels, index `have` does not exist, so the call fails.
  return grown > have ? have : -1;
}

// Slots and channels are reused, so a slot's entry alone could point to a newer voice's sound.
// Comparing the owner's id makes calls for an outdated voice find -1 and do nothing.
int SdlAudioDevice::ChannelOf(const Voice& voice) const {
  const int channel = m_channelOf[voice.slot];
  return channel >= 0 && m_owner[static_cast<std::size_t>(channel)] == voice.id ? channel : -1;
}

bool SdlAudioDevice::StartMusic(const SdlMusicHandle& music, const Voice& voice) {
  // The stream plays one track: the one playing ends (its voice is reported finished).
  Mix_HaltMusic();
  m_musicVoice = kNoVoice;
  Mix_VolumeMusic(MixVolume(voice.volume));
  if (Mix_PlayMusic(music.Music(), voice.loop ? -1 : 1) < 0) {
    LogWarning("audio: cannot play '{}': {}", ClipName(voice), Mix_GetError());
    return false;
  }
  m_musicVoice = voice.id;
  return true;
}

bool SdlAudioDevice::StartVoice(const AudioClip& clip, const Voice& voice) {
  if (const auto* music = dynamic_cast<const SdlMusicHandle*>(clip.Handle())) return StartMusic(*music, voice);
  const auto* handle = dynamic_cast<const SdlClipHandle*>(clip.Handle());
  if (!handle) {
    LogWarning("audio: clip '{}' was not loaded by the SDL device; not played", clip.Name());
    return false;
  }
  const int channel = FreeChannel();
  if (channel < 0) {
    LogWarning("audio: all {} mixing channels are busy; '{}' not played", m_owner.size(), clip.Name());
    return false;
  }
  // Level and pan are set before the channel starts, so no frame plays at the old ones.
  Mix_Volume(channel, MixVolume(voice.volume));
  ApplyPan(channel, voice.pan);
  if (Mix_PlayChannel(channel, handle->Chunk(), voice.loop ? -1 : 0) < 0) {
    LogWarning("audio: cannot play '{}': {}", clip.Name(), Mix_GetError());
    return false;
  }
  m_owner[static_cast<std::size_t>(channel)] = voice.id;
  m_channelOf[voice.slot] = channel;
  return true;
}

void SdlAudioDevice::StopVoice(const Voice& voice) {
  if (OwnsMusic(voice)) {
    Mix_HaltMusic();
    m_musicVoice = kNoVoice;
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  m_owner[static_cast<std::size_t>(channel)] = kNoVoice;
  m_channelOf[voice.slot] = -1;
}

void SdlAudioDevice::PauseVoice(const Voice& voice) {
  if (OwnsMusic(voice)) Mix_PauseMusic();
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioDevice::ResumeVoice(const Voice& voice) {
  if (OwnsMusic(voice)) Mix_ResumeMusic();
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioDevice::ApplyVolume(const Voice& voice) {
  if (OwnsMusic(voice)) Mix_VolumeMusic(MixVolume(voice.volume));
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(voice.volume));
}

bool SdlAudioDevice::VoiceEnded(const Voice& voice) const {
  if (OwnsMusic(voice)) return Mix_PlayingMusic() == 0;
  const int channel = ChannelOf(voice);
  return channel < 0 || Mix_Playing(channel) == 0;
}

}  // namespace qe
