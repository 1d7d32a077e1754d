#pragma once
// Plays the clip of a key in the current language on request (bind Play to a button):
//
//   button.onClick.Subscribe([&audio] { audio.Play(); });
#include <string>

#include "engine/core/component.h"
#include "framework/localization/asset_types.h"

namespace LumoraEngine::Localization {

class LocalizedAudio : public qe::ComponentOf<LocalizedAudio> {
 public:
  /// The clip key; empty stands for no key.
  std::string key;
  /// The clip found by the last Play.
  AudioClip clip;

  LocalizedAudio& SetKey(std::string newKey) {
    key = std::move(newKey);
    return *this;
  }

  /// Plays the clip of `key` once at the world origin; logs when there is none.
  void Play();
};

}  // namespace LumoraEngine::Localization
