// The audio file reader (WAV headers, Ogg Vorbis lengths) on any bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/audio_file_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto info = qe::ReadAudioFileInfo(std::span<const std::uint8_t>(data, size), error);
  if (info && (info->channels <= 0 || info->sampleRate <= 0)) std::abort();
  if (!info && error.empty()) std::abort();
  return 0;
}
