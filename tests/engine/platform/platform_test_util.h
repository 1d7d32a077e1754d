#pragma once
// Shared by the platform tests: an engine whose frames advance real time, the event
// journal recorded, a scratch data folder with an open store, and a console recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/store/kv_store.h"
#include "tests/engine/store/store_test_util.h"

namespace qe::test {

class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest() {
    Journal::Instance().SetRecording(true);
    Journal::Instance().SetClock(&m_engine.time().unscaledTime);
    Journal::Instance().Drain();
    EXPECT_TRUE(m_store.Open(StoreFile()));
  }
  ~PlatformTest() override {
    Journal::Instance().Drain();
    Journal::Instance().SetClock(nullptr);
    Journal::Instance().SetRecording(false);
  }

  std::filesystem::path StoreFile() const { return m_dir.Path() / "store.sqlite3"; }

  /// Runs frames of 1/60 s for `seconds` of real time.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) m_engine.Frame(1.0 / 60.0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_engine.Frame(1.0 / 60.0);
  }

  /// The journal's entries of `kind` since the last call, their fields only.
  std::vector<nlohmann::json> Events(const std::string& kind) {
    for (auto& e : Journal::Instance().Drain()) m_pending.push_back(std::move(e));
    std::vector<nlohmann::json> out;
    std::vector<JournalEntry> rest;
    for (auto& e : m_pending) {
      if (e.kind == kind) {
        out.push_back(e.fields);
      } else {
        rest.push_back(std::move(e));
      }
    }
    m_pending = std::move(rest);
    return out;
  }

  TempDir m_dir;
  LogCapture m_log;
  Engine m_engine;
  KvStore m_store;

 private:
  std::vector<JournalEntry> m_pending;
};

}  // namespace qe::test
