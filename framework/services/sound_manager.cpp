/*
 * Plays music and effects through two audio sources, with volumes, switches and the track index
 * kept in the store. EnsureMusicChannel and EnsureEffectChannel make a source on demand with the
 * stored volume, while MusicChannel and EffectChannel only report one that is still alive.
 * PlayMusic either plays the stored track or, when isLoop is off, starts Playlist, a routine that
 * steps through the list. Both sources are destroyed on a scene change, so fetch them again
 * through these methods instead of keeping a pointer.
 */
#include "framework/services/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/store/kv_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/core/framework_store.h"
#include "framework/core/lumora.h"

namespace LumoraEngine {

namespace {
qe::KvStore& Store() { return FrameworkStore::Get(); }

// Limits a volume to 0 to 1, so 1.7 becomes 1. NaN and both infinities become 0, which keeps them
// out of the store.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

bool Alive(const qe::GameObject* obj, std::uint64_t id) {
  const qe::Engine* e = qe::Engine::CurrentOrNull();
  // The short circuit matters: obj may be stale, and its id is read only once the engine has
  // confirmed that it is alive.
  return e && e->IsAlive(obj) && obj->id() == id;
}
}  // namespace

// The channel pointers and ids are left out, so that a copy does not take over the original's
// audio sources.
SoundManager::SoundManager(const SoundManager& other)
    : Singleton(other), musics(other.musics), isPlayingOnAwake(other.isPlayingOnAwake), isLoop(other.isLoop) {}

// ---- Volumes and state

float SoundManager::MusicVolume() { return Store().GetFloat(MusicVolumePref, 0.5f); }

void SoundManager::SetMusicVolume(float volume) {
  volume = Unit(volume);
  Store().SetFloat(MusicVolumePref, volume);
  // Without a live channel the stored value is enough, because EnsureMusicChannel reads it when it
  // makes the next one.
  if (qe::AudioSource* music = Instance().MusicChannel()) music->SetVolume(volume);
}

float SoundManager::EffectVolume() { return Store().GetFloat(EffectVolumePref, 0.5f); }

void SoundManager::SetEffectVolume(float volume) {
  volume = Unit(volume);
  Store().SetFloat(EffectVolumePref, volume);
  if (qe::AudioSource* effect = Instance().EffectChannel()) effect->SetVolume(volume);
}

bool SoundManager::IsPlayingMusic() {
  qe::AudioSource* music = Instance().MusicChannel();
  return music && music->isPlaying();
}

bool SoundManager::IsPlayingEffect() {
  qe::AudioSource* effect = Instance().EffectChannel();
  return effect && effect->isPlaying();
}

int SoundManager::MusicCount() { return static_cast<int>(Instance().musics.size()); }

SoundManager::Clip SoundManager::CurrentMusic() {
  qe::AudioSource* music = Instance().MusicChannel();
  return music && music->isPlaying() ? music->clip : nullptr;
}

bool SoundManager::Loop() { return Instance().isLoop; }
void SoundManager::SetLoop(bool loop) { Instance().isLoop = loop; }

// An empty list counts as off whatever the switch says, so code that has passed this check can
// rely on musics[0].
bool SoundManager::HasMusic() { return !Instance().musics.empty() && Store().GetInt(MusicOnPref, 1) != 0; }

void SoundManager::SetHasMusic(bool on) {
  // Stored before PlayMusic is called, because PlayMusic checks the switch through HasMusic.
  Store().SetInt(MusicOnPref, on ? 1 : 0);
  if (on) {
    PlayMusic();
  } else if (qe::AudioSource* music = Instance().MusicChannel()) {
    music->Stop();  // a running playlist ends at its next step
  }
}

bool SoundManager::HasEffect() { return Store().GetInt(EffectOnPref, 1) != 0; }
void SoundManager::SetHasEffect(bool on) { Store().SetInt(EffectOnPref, on ? 1 : 0); }

// ---- Controls

void SoundManager::AddListeners(qe::Toggle* musicToggle, qe::Slider* musicSlider, qe::Toggle* effectToggle,
                                qe::Slider* effectSlider) {
  if (musicToggle) {
    // Each control is given its value before its handler is subscribed, so this setup cannot
    // trigger the handler added below it.
    musicToggle->SetIsOn(HasMusic());
    musicToggle->onValueChanged.Subscribe([](bool on) { SetHasMusic(on); });
  }
  if (effectToggle) {
    effectToggle->SetIsOn(HasEffect());
    effectToggle->onValueChanged.Subscribe([](bool on) { SetHasEffect(on); });
  }
  if (musicSlider) {
    musicSlider->SetValue(MusicVolume());
    musicSlider->onValueChanged.Subscribe([](float v) { SetMusicVolume(v); });
  }
  if (effectSlider) {
    effectSlider->SetValue(EffectVolume());
    effectSlider->onValueChanged.Subscribe([](float v) { SetEffectVolume(v); });
  }
}

// ---- Music

void SoundManager::PlayMusic() {
  if (!HasMusic()) return;
  SoundManager& self = Instance();
  qe::AudioSource& music = self.EnsureMusicChannel();
  if (!self.isLoop) {
    self.StartRoutine(self.Playlist());
    return;
  }
  // Only this branch takes the index from the store; Playlist goes on from CurrentMusicIndex. The
  // stored index may not fit the present list, so one out of range falls back to 0.
  CurrentMusicIndex = Store().GetInt(CurrentMusicPref, 0);
  if (CurrentMusicIndex < 0 || CurrentMusicIndex >= MusicCount()) CurrentMusicIndex = 0;
  music.clip = self.musics[CurrentMusicIndex];
  music.Play();
}

void SoundManager::PlayMusic(int index) {
  // The index is set in both places because Playlist reads the variable and the looping branch of
  // PlayMusic reads the store. No range check is needed here, since both put a bad index back to
  // 0.
  CurrentMusicIndex = index;
  Store().SetInt(CurrentMusicPref, index);
  PlayMusic();
}

qe::Routine SoundManager::Playlist() {
  for (;;) {
    if (!HasMusic()) {
      // The index has already moved on from the last track: if music is switched off during track
      // 1, the routine wakes, raises the index to 2 and stores 2.
      Store().SetInt(CurrentMusicPref, CurrentMusicIndex);
      co_return;
    }
    // Wraps to the start of the list: with three tracks the index runs 0, 1, 2, 3, and 3 becomes
    // 0. The HasMusic check above guarantees that there is a first track.
    if (CurrentMusicIndex < 0 || CurrentMusicIndex >= MusicCount()) CurrentMusicIndex = 0;
    const Clip track = musics[CurrentMusicIndex];
    qe::AudioSource& music = EnsureMusicChannel();  // a scene change may have dropped it
    music.clip = track;
    music.Play();
    const double length = track ? track->Length() : 0.0;
    // A clip without length still hands the frame back before the next track.
    if (length > 0) {
      co_await qe::WaitForSeconds{length};
    } else {
      co_await qe::NextFrame{};
    }
    ++CurrentMusicIndex;
  }
}

void SoundManager::AddMusic(Clip clip) { Instance().musics.push_back(std::move(clip)); }

void SoundManager::StopMusic() {
  if (!HasMusic()) return;
  // Uses MusicChannel and not EnsureMusicChannel, since without a live source there is nothing to
  // stop and no reason to make one. Pausing and resuming do the same.
  if (qe::AudioSource* music = Instance().MusicChannel()) music->Stop();
}

void SoundManager::PauseMusic() {
  if (!HasMusic()) return;
  if (qe::AudioSource* music = Instance().MusicChannel()) music->Pause();
}

void SoundManager::ResumeMusic() {
  if (!HasMusic()) return;
  if (qe::AudioSource* music = Instance().MusicChannel()) music->UnPause();
}

void SoundManager::ShuffleMusics() {
  if (!HasMusic()) return;
  SoundManager& self = Instance();
  self.EnsureMusicChannel();
  const int count = static_cast<int>(self.musics.size());
  qe::Random& random = self.gameObject().engine().random();
  // A Fisher-Yates shuffle: slot i swaps with a random slot from i onwards, and earlier slots stay
  // settled. With three tracks, i = 0 picks from 0 to 2, i = 1 from 1 to 2, and i = 2 only itself.
  // CurrentMusicIndex is not adjusted, so it may name a different track afterwards.
  for (int i = 0; i < count; ++i) {
    const int j = random.Range(i, count);  // i to count - 1
    std::swap(self.musics[i], self.musics[j]);
  }
}

// ---- Effects

void SoundManager::PlayEffect(const Clip& clip) {
  if (!HasEffect()) return;
  qe::AudioSource& effect = Instance().EnsureEffectChannel();
  if (clip) effect.PlayOneShot(clip);
}

void SoundManager::PlayEffect(const Clip& clip, qe::Vec3 position) {
  if (!HasEffect()) return;
  Instance().EnsureEffectChannel();
  if (qe::AudioSystem* audio = qe::AudioSystem::Current(); audio && clip) audio->PlayClipAtPoint(*clip, position, 1);
}

// ---- Channels

qe::AudioSource* SoundManager::MusicChannel() const {
  // The source is a component of the recorded object, so the object's state decides whether the
  // pointer may be used.
  return Alive(mMusicObject, mMusicObjectId) ? mMusicSource : nullptr;
}

qe::AudioSource* SoundManager::EffectChannel() const {
  return Alive(mEffectObject, mEffectObjectId) ? mSonoreEffectSource : nullptr;
}

qe::AudioSource& SoundManager::MakeChannel(const char* name) {
  qe::GameObject& obj = gameObject().engine().CreateGameObject(name);
  auto& source = obj.AddComponent<qe::AudioSource>();
  // The channel goes with the scene; the next use makes a fresh one.
  auto subscription = std::make_shared<int>(0);
  const std::uint64_t id = obj.id();
  qe::GameObject* target = &obj;
  *subscription = Lumora::onSceneChanged.Subscribe(
      [target, id, subscription] {
        if (Alive(target, id)) target->engine().Destroy(*target);
        // Makes the handler run once per channel. It was built before Subscribe returned its id,
        // so it reads the id through the shared int, which is filled in afterwards.
        Lumora::onSceneChanged.Unsubscribe(*subscription);
      },
      this);
  return source;
}

qe::AudioSource& SoundManager::EnsureMusicChannel() {
  if (qe::AudioSource* music = MusicChannel()) return *music;
  qe::AudioSource& music = MakeChannel("Music Audio Source");
  music.isMusic = true;
  music.playOnAwake = false;
  music.loop = isLoop;
  music.SetVolume(MusicVolume());
  mMusicSource = &music;
  mMusicObject = &music.gameObject();
  // The id is recorded with the pointer because MusicChannel needs both to recognise the object
  // later.
  mMusicObjectId = mMusicObject->id();
  return music;
}

qe::AudioSource& SoundManager::EnsureEffectChannel() {
  if (qe::AudioSource* effect = EffectChannel()) return *effect;
  qe::AudioSource& effect = MakeChannel("Effect Audio Source");
  effect.SetVolume(EffectVolume());
  mSonoreEffectSource = &effect;
  mEffectObject = &effect.gameObject();
  mEffectObjectId = mEffectObject->id();
  return effect;
}

// ---- Lifecycle

void SoundManager::Awake() {
  EnsureMusicChannel();
  EnsureEffectChannel();
  if (isPlayingOnAwake) PlayMusic();
}

// Removes the scene-change handlers that MakeChannel registered with this manager as their owner.
void SoundManager::OnDestroy() { Lumora::onSceneChanged.UnsubscribeOwner(this); }

void SoundManager::OnApplicationPause(bool paused) {
  if (paused) {
    // Pausing and resuming both return early while music is switched off.
    PauseMusic();
  } else {
    ResumeMusic();
  }
}

void SoundManager::OnApplicationQuit() {
  // Every normal start begins with both channels on at half volume.
  qe::KvStore& store = Store();
  // CurrentMusicPref is not reset here, so the stored track index is kept.
  store.SetInt(MusicOnPref, 1);
  store.SetInt(EffectOnPref, 1);
  store.SetFloat(MusicVolumePref, 0.5f);
  store.SetFloat(EffectVolumePref, 0.5f);
}

}  // namespace LumoraEngine
