/*
 * Reads the shape of a sound (channels, rate, frame count) straight from its bytes, without
 * decoding samples. The path overload loads the file and passes its bytes to the span overload,
 * which looks at the first four bytes and hands them to the WAV walker here or to
 * ReadOggVorbisInfo. Failures come back as nullopt with the reason in the caller's string.
 */
#include "engine/audio/audio_file_info.h"

#include <cstring>
#include <limits>
#include <string>

#include "engine/core/file_contents.h"

namespace qe {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  // The top byte is widened to unsigned before its shift: as a plain int, a value of 0x80 or more
  // would land in the sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::optional<AudioFileInfo> ReadWav(std::span<const std::uint8_t> b, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAVE file";
    return std::nullopt;
  }
  bool haveFormat = false;
  std::uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint8_t* chunk = b.data() + at;
    const std::uint32_t size = Le32(chunk + 4);
    const std::size_t body = at + 8;
    // Cannot wrap below zero, since the loop condition has already made sure that the eight header
    // bytes fit.
    const std::size_t available = b.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) {
        error = "format chunk is too short";
        return std::nullopt;
      }
      tag = Le16(chunk + 8);
      channels = Le16(chunk + 10);
      rate = Le32(chunk + 12);
      blockAlign = Le16(chunk + 20);
      bits = Le16(chunk + 22);
      // The real encoding tag is in the first two bytes of the sub-format, 24 bytes into the body,
      // hence offset 32 from the chunk's start.
      if (tag == 0xFFFE && size >= 40 && available >= 40) tag = Le16(chunk + 32);  // extensible: sub-format
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "data comes before the format chunk";
        return std::nullopt;
      }
      // PCM, IEEE float, A-law and mu-law: every frame takes blockAlign bytes.
      if (tag != 1 && tag != 3 && tag != 6 && tag != 7) {
        error = "unsupported WAV encoding " + std::to_string(tag);
        return std::nullopt;
      }
      // A rate past what an int holds would read as negative: no device plays it anyway.
      if (rate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
        error = "WAV sample rate out of range";
        return std::nullopt;
      }
      // Sample sizes round up to whole bytes: 12-bit stereo needs 2 * ((12 + 7) / 8) = 4 bytes a
      // frame. Refusing a zero blockAlign here also protects the division below.
      if (channels == 0 || rate == 0 || bits == 0 || blockAlign == 0 ||
          blockAlign != channels * ((bits + 7) / 8)) {
        error = "inconsistent WAV format (channels, rate or sample size)";
        return std::nullopt;
      }
      AudioFileInfo info;
      info.format = AudioFileFormat::Wav;
      info.channels = channels;
      info.sampleRate = static_cast<int>(rate);
      info.truncated = size > available;
      // A partial last frame is dropped: with 402 bytes present of 1000 promised and 4 bytes a
      // frame, the result is 100 frames, marked truncated.
      info.frames = (info.truncated ? available : size) / blockAlign;
      return info;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}


}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return ReadWav(bytes, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOggVorbisInfo(bytes, error);
  error = bytes.empty() ? "empty file" : "neither WAV nor Ogg data";
  return std::nullopt;
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& path, std::string& error) {
  std::string why;
  const std::optional<std::string> bytes = ReadFileContents(path, why);
  if (!bytes) {
    // The reason is worded to follow "it", so it completes this sentence.
    error = "cannot open the file: it " + why;
    return std::nullopt;
  }
  return ReadAudioFileInfo(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), error);
}

}  // namespace qe
