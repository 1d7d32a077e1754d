/*
 * Chooses between the silent device and the page's audio; opening the latter has no failure path
 * here, so nothing is logged.
 */
#include "engine/audio/open_audio_device.h"

#include "engine/audio/silent_audio_device.h"
#include "engine/audio/web_audio_device.h"

namespace qe {

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOptions& options) {
  if (options.silent) return std::make_unique<SilentAudioDevice>();
  return std::make_unique<WebAudioDevice>();
}

}  // namespace qe
