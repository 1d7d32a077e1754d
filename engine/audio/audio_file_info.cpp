#include "engine/audio/audio_file_info.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>

namespace qe {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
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
      info.frames = (info.truncated ? available : size) / blockAlign;
      return info;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

/// The bytes of an Ogg file as the reference decoder reads them.
struct MemoryFile {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

std::size_t MemRead(void* out, std::size_t size, std::size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const std::size_t n = std::min(count, (f->bytes.size() - f->at) / size);
  std::memcpy(out, f->bytes.data() + f->at, n * size);
  f->at += n * size;
  return n;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  const auto size = static_cast<ogg_int64_t>(f->bytes.size());
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(f->at);
  if (whence == SEEK_END) base = size;
  if (offset > size || offset < -size) return -1;
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > size) return -1;
  f->at = static_cast<std::size_t>(to);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

std::optional<AudioFileInfo> ReadOgg(std::span<const std::uint8_t> b, std::string& error) {
  // The length comes from the last page's granule position, found by seeking: nothing
  // is decoded, and the reference library checks every header it reads.
  MemoryFile file{b};
  const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (const int code = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks); code != 0) {
    error = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return std::nullopt;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  const ogg_int64_t frames = ov_pcm_total(&vf, -1);
  const int channels = vi ? vi->channels : 0;
  const long rate = vi ? vi->rate : 0;
  ov_clear(&vf);
  if (channels <= 0 || rate <= 0 || frames <= 0) {
    error = "Ogg Vorbis stream without a length";
    return std::nullopt;
  }
  AudioFileInfo info;
  info.format = AudioFileFormat::OggVorbis;
  info.channels = channels;
  info.sampleRate = static_cast<int>(std::min<long>(rate, std::numeric_limits<int>::max()));
  info.frames = static_cast<std::uint64_t>(frames);
  return info;
}

}  // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return ReadWav(bytes, error);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes, error);
  error = bytes.empty() ? "empty file" : "neither WAV nor Ogg data";
  return std::nullopt;
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open the file";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    error = "cannot read the file";
    return std::nullopt;
  }
  return ReadAudioFileInfo(std::span<const std::uint8_t>(bytes), error);
}

}  // namespace qe
