#pragma once
// Picks the audio backend at start-up: the SDL output in window mode, the silent device
// headless or when no output opens (one log line, then the game goes on without sound).
#include "engine/audio/audio_device.h"
#include "engine/audio/sdl_audio_device.h"

#include <memory>

namespace qe {

struct AudioDeviceOptions {
  bool silent = false;  ///< headless runs and tests: never touch an output
  SdlAudioOptions sdl;
};

/// Never null.
std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOptions& options);

}  // namespace qe
