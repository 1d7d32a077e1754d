#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qe {
namespace {
float Clamp(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

VoiceId AudioDevice::Play(const AudioClip& clip, float volume, bool loop, float pan) {
  return Start(clip, volume, loop, pan, false);
}

VoiceId AudioDevice::PlayOneShot(const AudioClip& clip, float volume) { return Start(clip, volume, false, 0, true); }

VoiceId AudioDevice::Start(const AudioClip& clip, float volume, bool loop, float pan, bool oneShot) {
  Voice v;
  v.id = m_nextId;
  v.clip = clip.Name();
  v.length = clip.Length();
  v.loop = loop;
  v.oneShot = oneShot;
  v.volume = Clamp(volume, 0, 1, 0);
  v.pan = Clamp(pan, -1, 1, 0);
  if (!StartVoice(clip, v)) return kNoVoice;
  ++m_nextId;
  const Voice& stored = m_voices.emplace(v.id, v).first->second;
  Report(AudioEventKind::Play, stored);
  return v.id;
}

void AudioDevice::Stop(VoiceId voice) {
  const auto it = m_voices.find(voice);
  if (it == m_voices.end()) return;
  const Voice v = it->second;
  m_voices.erase(it);
  StopVoice(v);
  Report(AudioEventKind::Stop, v);
}

void AudioDevice::Pause(VoiceId voice) {
  const auto it = m_voices.find(voice);
  if (it == m_voices.end() || it->second.paused) return;
  it->second.paused = true;
  PauseVoice(it->second);
  Report(AudioEventKind::Pause, it->second);
}

void AudioDevice::Resume(VoiceId voice) {
  const auto it = m_voices.find(voice);
  if (it == m_voices.end() || !it->second.paused) return;
  it->second.paused = false;
  ResumeVoice(it->second);
  Report(AudioEventKind::Resume, it->second);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
  const auto it = m_voices.find(voice);
  if (it == m_voices.end()) return;
  const float clamped = Clamp(volume, 0, 1, 0);
  if (clamped == it->second.volume) return;
  it->second.volume = clamped;
  ApplyVolume(it->second);
  Report(AudioEventKind::Volume, it->second);
}

void AudioDevice::StopAll() {
  std::vector<VoiceId> ids;
  for (const auto& [id, v] : m_voices) ids.push_back(id);
  for (VoiceId id : ids) Stop(id);
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
  const auto it = m_voices.find(voice);
  return it != m_voices.end() && !it->second.paused && !VoiceEnded(it->second);
}

bool AudioDevice::IsPaused(VoiceId voice) const {
  const auto it = m_voices.find(voice);
  return it != m_voices.end() && it->second.paused;
}

float AudioDevice::Volume(VoiceId voice) const {
  const auto it = m_voices.find(voice);
  return it == m_voices.end() ? 0.0f : it->second.volume;
}

void AudioDevice::Update(double unscaledDt) {
  Advance(std::isfinite(unscaledDt) && unscaledDt > 0 ? unscaledDt : 0.0);
  // Collect first: the observer may start or stop voices while it hears about these.
  std::vector<Voice> ended;
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    if (!it->second.paused && VoiceEnded(it->second)) {
      ended.push_back(it->second);
      it = m_voices.erase(it);
    } else {
      ++it;
    }
  }
  for (const Voice& v : ended) StopVoice(v);
  for (const Voice& v : ended) Report(AudioEventKind::Finish, v);
}

void AudioDevice::Report(AudioEventKind kind, const Voice& voice) const {
  if (!m_observer) return;
  const Observer observer = m_observer;  // the observer may replace itself while it runs
  AudioEvent e;
  e.kind = kind;
  e.voice = voice.id;
  e.clip = voice.clip;
  e.loop = voice.loop;
  e.oneShot = voice.oneShot;
  e.volume = voice.volume;
  e.pan = voice.pan;
  observer(e);
}

}  // namespace qe
