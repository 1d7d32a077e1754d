/*
 * Gets channels, rate and frame count of an Ogg Vorbis file held in memory by giving libvorbisfile
 * read, seek and tell callbacks over the byte span. The callbacks share one MemoryFile, whose read
 * position stays between 0 and the span's size.
 */
#include "engine/audio/audio_file_info.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace qe {

namespace {

/// The bytes of an Ogg file as the reference decoder reads them.
struct MemoryFile {
  // A view only: the caller's bytes must outlive the decoder's use of them.
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// Works like fread: it copies whole items only and returns their number. With 10 bytes left, a
// request for 5 items of 4 bytes copies 8 and returns 2; at the end it returns 0.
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
  // Checking the offset against the size first keeps the addition below from overflowing. A
  // refused seek leaves the position unchanged.
  if (offset > size || offset < -size) return -1;
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > size) return -1;
  f->at = static_cast<std::size_t>(to);
  return 0;
}

long MemTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

}  // namespace

std::optional<AudioFileInfo> ReadOggVorbisInfo(std::span<const std::uint8_t> b, std::string& error) {
  // The length comes from the last page's granule position, found by seeking: nothing
  // is decoded, and the reference library checks every header it reads.
  MemoryFile file{b};
  // The close callback is null because there is nothing to close: the bytes belong to the caller.
  const ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  if (const int code = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks); code != 0) {
    error = "not a readable Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
    return std::nullopt;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  const ogg_int64_t frames = ov_pcm_total(&vf, -1);
  // These are copied out before ov_clear, since vi points into memory that ov_clear frees.
  const int channels = vi ? vi->channels : 0;
  const long rate = vi ? vi->rate : 0;
  ov_clear(&vf);
  // ov_pcm_total reports failure as a negative number, so this test covers errors as well as empty
  // streams.
  if (channels <= 0 || rate <= 0 || frames <= 0) {
    error = "Ogg Vorbis stream without a length";
    return std::nullopt;
  }
  AudioFileInfo info;
  info.format = AudioFileFormat::OggVorbis;
  info.channels = channels;
  // long can be wider than int, so the rate is capped before the cast.
  info.sampleRate = static_cast<int>(std::min<long>(rate, std::numeric_limits<int>::max()));
  info.frames = static_cast<std::uint64_t>(frames);
  return info;
}

}  // namespace qe
