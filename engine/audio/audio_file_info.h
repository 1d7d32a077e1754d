#pragma once
// Reads what a WAV or Ogg Vorbis file holds (channels, rate, frames) without an audio
// device, so the silent backend knows every clip's length and rejects broken files just
// as the real one would.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qe {

enum class AudioFileFormat { Wav, OggVorbis };

struct AudioFileInfo {
  AudioFileFormat format = AudioFileFormat::Wav;
  int channels = 0;
  int sampleRate = 0;
  std::uint64_t frames = 0;
  /// The data ends before the size its header promises; what is there still plays.
  bool truncated = false;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

/// Parses file bytes; on failure returns nullopt and says why in `error`.
std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string& error);

/// What an Ogg Vorbis stream holds; the desktop reads it with the reference decoder
/// library, the browser build walks the stream's pages.
std::optional<AudioFileInfo> ReadOggVorbisInfo(std::span<const std::uint8_t> bytes, std::string& error);
/// Reads and parses a file; a missing or unreadable file is an error too.
std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& path, std::string& error);

}  // namespace qe
