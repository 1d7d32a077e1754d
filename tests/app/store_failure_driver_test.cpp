// A data folder the game cannot keep progress in is said once, on stderr and as a `log`
// event, the game plays on with what it has, and the screen shows a short notice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/store/data_dir.h"

namespace app_test {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

/// Collects what is written to the process's stderr while alive.
class StderrCapture {
 public:
  // Redirects descriptor 2 itself, so C and C++ streams are both caught. The flush comes first so
  // that text already buffered still goes to the old target, and the process id keeps parallel
  // runs out of each other's file.
  StderrCapture() : m_file(fs::temp_directory_path() / ("quennel-stderr-" + std::to_string(getpid()))) {
    std::fflush(stderr);
    m_saved = dup(2);
    const int fd = open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    // Descriptor 2 now refers to the open file on its own, so the extra handle can go.
    close(fd);
  }
  ~StderrCapture() {
    Restore();
    fs::remove(m_file);
  }
  // Ends the capture before reading: Restore flushes what is still buffered into the file, and
  // later writes to stderr are not collected.
  std::string Text() {
    Restore();
    std::ifstream in(m_file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // Runs from both Text and the destructor; m_saved at -1 marks the work as done, so the second
  // call does nothing.
  void Restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, 2);
    close(m_saved);
    m_saved = -1;
  }
  fs::path m_file;
  int m_saved = -1;
};

// Counts lines, not occurrences: a line holding the part twice adds one, since the comparison is
// worth 0 or 1.
int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

struct Case {
  const char* name;
  // Receives a path that does not exist yet, only its parent does, so each case decides whether a
  // file or a folder stands there.
  void (*make)(const fs::path& dataDir);
  const char* said;  ///< part of the one line
  bool persistent;   ///< the store still writes a file
};

class StoreFailureDriverTest : public ::testing::TestWithParam<Case> {};

TEST_P(StoreFailureDriverTest, IsSaidOnceOnStderrAndAsALogEventAndShown) {
  const fs::path root = fs::temp_directory_path() / ("quennel-store-failure-" + std::string(GetParam().name));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path dataDir = root / "data";
  GetParam().make(dataDir);

  // The journal is shared by the whole process; events left by earlier tests would end up in this
  // count.
  qe::Journal::Instance().Drain();
  qe::SetLogToStderr(false);  // as the driver runs
  std::ostringstream out;
  StderrCapture err;
  {
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    app::GameHost host(o);
    app::InstallGame(host);
    app::HeadlessDriver driver(host, out);
    std::istringstream script("play 3\nwait 1\nstate\nevents\nquit\n");
    EXPECT_EQ(driver.Run(script), 0) << out.str();
  }
  // Read after the block has destroyed driver and host, so a repeat of the message during shutdown
  // would be counted too.
  const std::string stderrText = err.Text();
  qe::SetLogToStderr(true);
  qe::Journal::Instance().Drain();

  std::vector<json> printed;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);) printed.push_back(json::parse(l));
  // Only `state` and `events` print a line in this script; the indexing below relies on that
  // order.
  ASSERT_EQ(printed.size(), 2u) << out.str();
  const json& state = printed[0];
  EXPECT_EQ(state["level"]["lastPlayed"], 3);  // the game goes on
  EXPECT_EQ(state["store"]["persistent"], GetParam().persistent);
  EXPECT_FALSE(state["store"]["notice"].get<std::string>().empty());
  int said = 0;
  for (const json& e : printed[1])
    if (e["kind"] == "log" && e["level"] == "error" && e["text"].get<std::string>().find(GetParam().said) != std::string::npos)
      ++said;
  EXPECT_EQ(said, 1) << printed[1].dump();
  EXPECT_EQ(CountLines(stderrText, GetParam().said), 1) << stderrText;
  // Together with the count above, this shows that the expected line is the only error on stderr.
  EXPECT_EQ(CountLines(stderrText, "[error]"), 1) << stderrText;
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StoreFailureDriverTest,
    ::testing::Values(Case{"AFile",
                           [](const fs::path& d) { std::ofstream(d) << "not a folder"; },
                           "settings are kept in memory", false},
                      Case{"DamagedStore",
                           [](const fs::path& d) {
                             fs::create_directories(d);
                             std::ofstream(qe::StoreFilePath(d)) << std::string(5000, 'x');
                           },
                           "moved it to", true},
                      // Opening a FIFO would block until someone writes to it: the game
                      // would hang at start with nothing said.
                      Case{"AFifo",
                           [](const fs::path& d) {
                             fs::create_directories(d);
                             ASSERT_EQ(mkfifo(qe::StoreFilePath(d).c_str(), 0600), 0);
                           },
                           "not a regular file", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app_test
