#pragma once
// Shared helpers of the audio tests: a log capture, an event recorder and small files.
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qe::test {

/// Collects console lines while alive and keeps them off stderr.
class LogCapture {
 public:
  LogCapture() {
    SetLogToStderr(false);
    m_token = AddLogSink([this](LogLevel level, std::string_view text) {
      lines.push_back(std::string(LogLevelName(level)) + ": " + std::string(text));
    });
  }
  ~LogCapture() {
    RemoveLogSink(m_token);
    SetLogToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  int m_token = 0;
};

/// Records every event of a device as "kind clip" strings plus the raw events.
struct EventLog {
  std::vector<AudioEvent> events;
  void Attach(AudioDevice& device) {
    device.SetObserver([this](const AudioEvent& e) { events.push_back(e); });
  }
  std::vector<std::string> Summary() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(std::string(AudioEventKindName(e.kind)) + " " + e.clip);
    return out;
  }
};

/// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

/// A PCM WAV file in memory; `extraChunk` puts a LIST chunk (odd size) before the format.
std::vector<std::uint8_t> MakeWav(int channels, int rate, int bits, std::uint32_t frames, bool extraChunk = false,
                                  std::uint16_t formatTag = 1);

std::string ContentSound(const std::string& file);

}  // namespace qe::test
