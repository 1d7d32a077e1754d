#pragma once
// 16-bit PCM WAV encoding of a rendered sound.
#include "tools/synth_sounds/sound.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qe::synth {

/// The bytes of a canonical 44-byte-header PCM WAV file; samples are clamped and rounded.
std::vector<std::uint8_t> EncodeWav16(const Sound& sound);

/// Writes EncodeWav16(sound) to `path`; false when the file cannot be written.
bool WriteWav16(const std::string& path, const Sound& sound);

}  // namespace qe::synth
