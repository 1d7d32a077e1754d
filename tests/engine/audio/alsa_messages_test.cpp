#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/sdl_audio_device.h"

namespace qe {
namespace {

/// What `action` wrote on the process's stderr (C and C++ streams alike).
template <typename Action>
std::string CaptureStderr(Action action) {
  std::fflush(stderr);
  char path[] = "/tmp/quennel-stderr-XXXXXX";
  const int file = mkstemp(path);
  const int saved = dup(2);
  dup2(file, 2);
  action();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  unlink(path);
  return ss.str();
}

// Where there is no sound card (as on build machines) ALSA's library reports every
// device it tries; those lines must not reach the console.
TEST(AlsaMessagesTest, OpeningTheAlsaOutputPrintsNothingOfAlsaItself) {
  std::string error;
  const std::string printed = CaptureStderr([&] {
    auto device = SdlAudioDevice::Open(SdlAudioOptions{"alsa"}, error);
    device.reset();
  });
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
}  // namespace qe
