/*
 * Each slider takes its stored volume before its listener is attached, so this first positioning
 * is not sent back to SoundManager; a null slider is skipped.
 */
#include "framework/services/sound_manager_ui.h"

#include "engine/ui/slider.h"
#include "framework/services/sound_manager.h"

namespace LumoraEngine {

void SoundManagerUI::Start() {
  if (musicSlider) musicSlider->SetValue(SoundManager::MusicVolume());
  if (effectSlider) effectSlider->SetValue(SoundManager::EffectVolume());
  if (musicSlider) musicSlider->onValueChanged.Subscribe([](float v) { SoundManager::SetMusicVolume(v); });
  if (effectSlider) effectSlider->onValueChanged.Subscribe([](float v) { SoundManager::SetEffectVolume(v); });
}

}  // namespace LumoraEngine
