#pragma once
// Sits on an object with a button: each click plays `clip` once at the world origin,
// whatever the sound manager's switches and volumes say.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace LumoraEngine {

class PlaySoundOnClick : public qe::ComponentOf<PlaySoundOnClick> {
 public:
  std::shared_ptr<qe::AudioClip> clip;

  PlaySoundOnClick() = default;
  /// A copy binds to its own object's button when it starts.
  PlaySoundOnClick(const PlaySoundOnClick& other) : ComponentOf(other), clip(other.clip) {}

  void Start() override;
  void OnDestroy() override;

 private:
  int m_subscription = 0;
};

}  // namespace LumoraEngine
