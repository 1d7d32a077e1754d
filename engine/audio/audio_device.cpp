/*
 * Keeps the table of playing voices and turns each change to it into a backend call followed by an
 * event to the observer. Play and PlayOneShot both go through Start, which finds a place, lets the
 * backend begin the sound and only then records the voice. Voices leave through Stop or, when they
 * end by themselves, through Update; both free the place before the observer hears of it. Ids grow
 * with each start, so comparing them gives the voices' age.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>

namespace qe {
namespace {
// NaN and both infinities take the fallback, so an infinite volume becomes 0, not 1.
float Clamp(float v, float lo, float hi, float fallback) { return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

VoiceId AudioDevice::Play(const AudioClip& clip, float volume, bool loop, float pan) {
  return Start(clip, volume, loop, pan, false);
}

VoiceId AudioDevice::PlayOneShot(const AudioClip& clip, float volume) { return Start(clip, volume, false, 0, true); }

const AudioDevice::Voice* AudioDevice::FindVoice(VoiceId id) const {
  // Free places carry kNoVoice as their id, so without this check looking it up would match one of
  // them.
  if (id == kNoVoice) return nullptr;
  for (const Voice& v : m_voices)
    if (v.id == id) return &v;
  return nullptr;
}

AudioDevice::Voice* AudioDevice::Find(VoiceId id) { return const_cast<Voice*>(FindVoice(id)); }

AudioDevice::Voice* AudioDevice::FreeSlot() {
  for (Voice& v : m_voices)
    if (v.id == kNoVoice) return &v;
  // All taken: the oldest one-shot makes room; music and other loops only when nothing else can.
  const Voice* victim = nullptr;
  for (const Voice& v : m_voices) {
    // A non-looping voice beats a looping one, and among equals the lower id wins. With loop 1,
    // then non-looping 5 and 4, the victim goes 1, 5, 4.
    const bool better = !victim || (victim->loop && !v.loop) || (victim->loop == v.loop && v.id < victim->id);
    if (better) victim = &v;
  }
  Stop(victim->id);
  // The observer heard of the stop and may have started a voice in the place it left.
  for (Voice& v : m_voices)
    if (v.id == kNoVoice) return &v;
  return nullptr;
}

// Names are never removed, so an index stays valid for the device's life; clips with the same name
// share one entry.
std::uint32_t AudioDevice::ClipNameIndex(const std::string& name) {
  for (std::size_t i = 0; i < m_clipNames.size(); ++i)
    if (m_clipNames[i] == name) return static_cast<std::uint32_t>(i);
  m_clipNames.push_back(name);
  return static_cast<std::uint32_t>(m_clipNames.size() - 1);
}

VoiceId AudioDevice::Start(const AudioClip& clip, float volume, bool loop, float pan, bool oneShot) {
  Voice* place = FreeSlot();
  if (!place) return kNoVoice;
  Voice v;
  // Read after FreeSlot, whose Stop may let the observer start a voice and use up an id.
  v.id = m_nextId;
  v.slot = static_cast<std::uint32_t>(place - m_voices.data());
  v.clipName = ClipNameIndex(clip.Name());
  v.length = clip.Length();
  v.loop = loop;
  v.oneShot = oneShot;
  v.volume = Clamp(volume, 0, 1, 0);
  v.pan = Clamp(pan, -1, 1, 0);
  // On failure nothing has been recorded yet: the place stays free and the id goes to the next
  // voice.
  if (!StartVoice(clip, v)) return kNoVoice;
  ++m_nextId;
  *place = v;
  ++m_voiceCount;
  Report(AudioEventKind::Play, *place);
  return v.id;
}

AudioDevice::Voice AudioDevice::Release(Voice& voice) {
  const Voice was = voice;
  voice.id = kNoVoice;
  --m_voiceCount;
  return was;
}

void AudioDevice::Stop(VoiceId voice) {
  Voice* found = Find(voice);
  if (!found) return;
  // Works on a copy from here, as the observer may start another voice in the freed place.
  const Voice v = Release(*found);
  StopVoice(v);
  Report(AudioEventKind::Stop, v);
}

void AudioDevice::Pause(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || v->paused) return;
  v->paused = true;
  PauseVoice(*v);
  Report(AudioEventKind::Pause, *v);
}

void AudioDevice::Resume(VoiceId voice) {
  Voice* v = Find(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  ResumeVoice(*v);
  Report(AudioEventKind::Resume, *v);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
  Voice* v = Find(voice);
  if (!v) return;
  const float clamped = Clamp(volume, 0, 1, 0);
  // Compared after clamping: asking for 1.5 on a voice already at 1 sends no event.
  if (clamped == v->volume) return;
  v->volume = clamped;
  ApplyVolume(*v);
  Report(AudioEventKind::Volume, *v);
}

namespace {
bool EarlierStart(VoiceId a, VoiceId b) { return a < b; }
}  // namespace

void AudioDevice::StopAll() {
  // Ids are collected first because each Stop runs the observer, which may change the table.
  // Voices it starts meanwhile are not in the list and play on.
  std::array<VoiceId, kMaxVoices> ids{};
  std::size_t n = 0;
  for (const Voice& v : m_voices)
    if (v.id != kNoVoice) ids[n++] = v.id;
  std::sort(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(n), EarlierStart);
  for (std::size_t i = 0; i < n; ++i) Stop(ids[i]);
}

void AudioDevice::PauseAll(std::vector<VoiceId>& ids) {
  ids.clear();
  // A voice already at its end is left unpaused, so that the next Update can report its finish.
  for (const Voice& v : m_voices)
    if (v.id != kNoVoice && !v.paused && !VoiceEnded(v)) ids.push_back(v.id);
  std::sort(ids.begin(), ids.end(), EarlierStart);
  for (VoiceId id : ids) Pause(id);
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v && !v->paused && !VoiceEnded(*v);
}

bool AudioDevice::IsPaused(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v && v->paused;
}

float AudioDevice::Volume(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v ? v->volume : 0.0f;
}

void AudioDevice::Update(double unscaledDt) {
  Advance(std::isfinite(unscaledDt) && unscaledDt > 0 ? unscaledDt : 0.0);
  // Collect first: the observer may start or stop voices while it hears about these.
  std::array<Voice, kMaxVoices> ended;
  std::size_t n = 0;
  for (Voice& v : m_voices)
    if (v.id != kNoVoice && !v.paused && VoiceEnded(v)) ended[n++] = Release(v);
  // Reported in start order, whatever places the voices had.
  std::sort(ended.begin(), ended.begin() + static_cast<std::ptrdiff_t>(n),
            [](const Voice& a, const Voice& b) { return EarlierStart(a.id, b.id); });
  // Every backend voice is stopped before the first report. Otherwise an observer could start a
  // sound in a freed slot, and a later StopVoice for that slot's old voice could end it.
  for (std::size_t i = 0; i < n; ++i) StopVoice(ended[i]);
  for (std::size_t i = 0; i < n; ++i) Report(AudioEventKind::Finish, ended[i]);
}

void AudioDevice::Report(AudioEventKind kind, const Voice& voice) const {
  if (!m_observer) return;
  const Observer observer = m_observer;  // the observer may replace itself while it runs
  AudioEvent e;
  e.kind = kind;
  e.voice = voice.id;
  e.clip = ClipName(voice);
  e.loop = voice.loop;
  e.oneShot = voice.oneShot;
  e.volume = voice.volume;
  e.pan = voice.pan;
  observer(e);
}

}  // namespace qe
