#pragma once
// What an audio device reports to its observer: every start, stop, pause, resume, volume
// change and natural end of a voice. The headless driver turns these into its `sound`
// and `music` events; tests use them to see what was played.
#include <cstdint>
#include <string>

namespace qe {

/// Names one playing sound on a device; never reused by that device. 0 is "no voice".
using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class AudioEventKind { Play, Stop, Pause, Resume, Volume, Finish };

/// "play", "stop", "pause", "resume", "volume", "finish".
const char* AudioEventKindName(AudioEventKind kind);

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  VoiceId voice = kNoVoice;
  std::string clip;      ///< the clip's name ("shot", "music1")
  bool loop = false;
  bool oneShot = false;  ///< started by PlayOneShot
  float volume = 1;      ///< the voice's volume after the event
  float pan = 0;
};

}  // namespace qe
