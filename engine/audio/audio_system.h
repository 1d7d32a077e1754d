#pragma once
// Owns the audio device of a run: loads clips by path (cached), advances the device
// once per frame on real time, and offers fire-and-forget playback at a position.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace qe {

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  static AudioSystem* Current();

  AudioDevice& device() { return *m_device; }
  /// A clip by path under content/ (or absolute); cached. Null and a log line when missing.
  std::shared_ptr<AudioClip> Clip(const std::string& path);
  /// Plays `clip` once, panned by its x position in the world.
  void PlayClipAtPoint(const AudioClip& clip, Vec3 position, float volume = 1);
  void OnFrameEnd(Engine& engine) override;

 private:
  std::unique_ptr<AudioDevice> m_device;
  std::map<std::string, std::shared_ptr<AudioClip>> m_clips;
};

}  // namespace qe
