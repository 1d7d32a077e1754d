/*
 * Makes scratch folders, small WAV files in memory and paths to content sounds for the audio
 * tests. A WAV is appended front to back into one byte vector through the little-endian writers,
 * and its outer size is filled in last, once the total is known.
 */
#include "audio_test_support.h"

#include <atomic>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace qe::test {
namespace {
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xff));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
// The array reference takes only four-character literals; their terminating zero is not written.
void PutTag(std::vector<std::uint8_t>& b, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

TempDir::TempDir() {
  // The process id keeps parallel test runs apart, and the counter keeps several folders of one
  // process apart.
  static std::atomic<int> counter{0};
  m_path = std::filesystem::temp_directory_path() /
           ("qn_audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failure instead of throwing, which would end the
  // program from a destructor.
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const auto path = (m_path / name).string();
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<std::uint8_t> MakeWav(int channels, int rate, int bits, std::uint32_t frames, bool extraChunk,
                                  std::uint16_t formatTag) {
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  const std::uint32_t data = frames * block;
  std::vector<std::uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  if (extraChunk) {
    PutTag(b, "LIST");
    Put32(b, 5);
    for (int i = 0; i < 6; ++i) b.push_back('x');  // five bytes and the pad byte
  }
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, formatTag);
  Put16(b, static_cast<std::uint32_t>(channels));
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate) * block);
  Put16(b, block);
  Put16(b, static_cast<std::uint32_t>(bits));
  PutTag(b, "data");
  Put32(b, data);
  b.resize(b.size() + data, 0);
  // The RIFF size leaves out its own tag and size field: 100 stereo 16-bit frames make 44 + 400
  // bytes, so 436 is stored.
  const auto riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
  return b;
}

std::string ContentSound(const std::string& file) { return std::string(QN_SOURCE_DIR) + "/content/sounds/" + file; }

}  // namespace qe::test
