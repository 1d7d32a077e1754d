/*
 * Owns the audio device, hands out cached clips and updates the device at each frame's end. Clips
 * are cached under the path as the caller wrote it; a relative one is loaded from the content
 * root.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content_root.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"

namespace qe {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : m_device(std::move(device)) {}

AudioSystem* AudioSystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::Clip(const std::string& path) {
  if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
  std::filesystem::path p(path);
  if (p.is_relative()) p = ContentRoot() / p;
  auto clip = m_device->LoadClip(p.string());
  m_clips[path] = clip;  // a missing clip is remembered too, so it is reported once
  return clip;
}

void AudioSystem::PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume) {
  // Only x matters: x = 5 gives a pan of 0.5, and x = -20 gives -2, held at -1.
  const float pan = std::clamp(position.x / 10.f, -1.f, 1.f);
  m_device->Play(clip, volume, false, pan);
  PostFixedEvent("sound", {{"clip", clip.Name()}, {"muted", false}});
}

void AudioSystem::OnFrameEnd(Engine& engine) { m_device->Update(engine.time().unscaledDeltaTime); }

}  // namespace qe
