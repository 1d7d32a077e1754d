#pragma once
// Helpers shared by the store tests: a scratch folder, a log recorder and file bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace qe::test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qe_store_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

/// Records console lines while alive and keeps them off stderr.
class LogCapture {
 public:
  LogCapture() {
    SetLogToStderr(false);
    m_token = AddLogSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  }
  ~LogCapture() {
    RemoveLogSink(m_token);
    SetLogToStderr(true);
  }
  int Count(LogLevel level) const {
    int n = 0;
    for (const auto& [l, text] : lines) n += l == level;
    return n;
  }
  bool Contains(LogLevel level, const std::string& part) const {
    for (const auto& [l, text] : lines)
      if (l == level && text.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  int m_token = 0;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Names of the entries of `dir` that contain `part`, sorted.
inline std::vector<std::string> NamesContaining(const std::filesystem::path& dir, const std::string& part) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(part) != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qe::test
