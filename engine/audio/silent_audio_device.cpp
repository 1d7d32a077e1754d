/*
 * Simulates playback with one Track per voice slot: StartVoice resets it, Advance moves its
 * position by the frame time, and VoiceEnded compares that position with the clip's length.
 * Pausing only sets a flag that makes Advance skip the track. No sample data is kept, so a clip
 * here has no handle.
 */
#include "engine/audio/silent_audio_device.h"

#include "engine/audio/audio_file_info.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace qe {
namespace {
/// Frame times summed in floating point land a hair off the exact length; do not let that
/// cost a whole extra frame.
constexpr double kEndSlack = 1e-9;
}  // namespace

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClip(const std::string& path) {
  std::string error;
  const auto info = ReadAudioFileInfo(path, error);
  if (!info) {
    LogWarning("audio: cannot load '{}': {}", path, error);
    return nullptr;
  }
  if (info->truncated) LogWarning("audio: '{}' is cut short; it plays the {:.3f} s that are there", path, info->Seconds());
  return std::make_shared<AudioClip>(
      AudioClipInfo{ClipNameFromPath(path), path, info->Seconds(), info->channels, info->sampleRate});
}

double SilentAudioDevice::Position(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v ? m_tracks[v->slot].position : 0.0;
}

bool SilentAudioDevice::StartVoice(const AudioClip& clip, const Voice& voice) {
  // A negative length is raised to 0; such a clip, unless looping, has ended before the first
  // Advance.
  m_tracks[voice.slot] = Track{true, 0.0, std::max(0.0, clip.Length()), voice.loop, false};
  return true;
}

void SilentAudioDevice::StopVoice(const Voice& voice) { m_tracks[voice.slot] = Track{}; }

void SilentAudioDevice::PauseVoice(const Voice& voice) { m_tracks[voice.slot].paused = true; }

void SilentAudioDevice::ResumeVoice(const Voice& voice) { m_tracks[voice.slot].paused = false; }

void SilentAudioDevice::Advance(double dt) {
  for (Track& t : m_tracks) {
    if (!t.playing || t.paused) continue;
    t.position += dt;
    // fmod copes with a step longer than the clip. With length 2, position 1.9 and dt 0.25, 2.15
    // wraps to 0.15. The length test avoids fmod by zero, which would make the position NaN.
    if (t.loop && t.length > 0 && t.position >= t.length) t.position = std::fmod(t.position, t.length);
  }
}

bool SilentAudioDevice::VoiceEnded(const Voice& voice) const {
  const Track& t = m_tracks[voice.slot];
  if (!t.playing) return true;
  // Ten steps of 0.1 sum to slightly less than 1.0; the slack still ends a one-second clip on the
  // tenth.
  return !t.loop && t.position >= t.length - kEndSlack;
}

}  // namespace qe
