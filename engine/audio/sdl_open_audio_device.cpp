/*
 * Tries the SDL output unless silence was asked for; if Open returns null, its reason goes into
 * the log line and a silent device takes its place.
 */
#include "engine/audio/open_audio_device.h"

#include "engine/audio/silent_audio_device.h"
#include "engine/core/log.h"

namespace qe {

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDeviceOptions& options) {
  if (options.silent) return std::make_unique<SilentAudioDevice>();
  std::string error;
  if (auto sdl = SdlAudioDevice::Open(options.sdl, error)) return sdl;
  LogWarning("audio: no audio output ({}); continuing without sound", error);
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace qe
