#include "engine/audio/audio_file_info.h"

#include <algorithm>
#include <cstring>
#include <limits>

// The browser build has no Vorbis library: the page decodes the sound itself, and the
// engine only needs the stream's shape. That is in the identification header of the
// first page and the granule position (frames played so far) of the last one.
namespace qe {

namespace {

constexpr std::size_t kPageHeader = 27;

std::uint64_t Le64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::optional<AudioFileInfo> ReadOggVorbisInfo(std::span<const std::uint8_t> b, std::string& error) {
  std::size_t at = 0;
  int channels = 0;
  std::uint32_t rate = 0;
  std::uint32_t serial = 0;
  std::uint64_t frames = 0;
  bool first = true;
  while (at + kPageHeader <= b.size() && std::memcmp(b.data() + at, "OggS", 4) == 0) {
    const std::uint8_t* page = b.data() + at;
    const std::size_t segments = page[26];
    if (at + kPageHeader + segments > b.size()) break;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
    const std::size_t dataAt = at + kPageHeader + segments;
    if (dataAt + body > b.size()) break;  // a cut page: what came before still plays
    if (first) {
      const std::uint8_t* id = b.data() + dataAt;
      if (body < 16 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
      }
      channels = id[11];
      rate = Le32(id + 12);
      serial = Le32(page + 14);
      first = false;
    } else if (Le32(page + 14) == serial) {
      const std::uint64_t granule = Le64(page + 6);
      if (granule != std::numeric_limits<std::uint64_t>::max()) frames = granule;  // all ones: no packet ends here
    }
    at = dataAt + body;
  }
  if (first) {
    error = "not a readable Ogg stream";
    return std::nullopt;
  }
  if (channels <= 0 || rate == 0 || frames == 0) {
    error = "Ogg Vorbis stream without a length";
    return std::nullopt;
  }
  AudioFileInfo info;
  info.format = AudioFileFormat::OggVorbis;
  info.channels = channels;
  info.sampleRate = static_cast<int>(std::min<std::uint32_t>(rate, std::numeric_limits<int>::max()));
  info.frames = frames;
  return info;
}

}  // namespace qe
