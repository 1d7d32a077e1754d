// A recorded session: the same seed and the same taps give the same state and the same
// events, to the millisecond. It pins the game's behaviour while its code is reorganised;
// when a change of behaviour is intended, record the file again (the command is below).
//   build/bin/quennel --headless --data-dir /tmp/rec --seed 7 --script
//     tests/app/sessions/recorded_play.txt > tests/app/sessions/recorded_play.expected
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(RecordedSessionTest, SameSeedAndTapsGiveTheSameEvents) {
  const std::filesystem::path sessions = std::filesystem::path(QN_SOURCE_DIR) / "tests/app/sessions";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quennel-recorded-session";
  std::filesystem::remove_all(dir);
  qe::Journal::Instance().Drain();
  qe::SetLogToStderr(false);
  std::ostringstream out;
  {
    app::HostOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 7;
    o.seedGiven = true;
    app::GameHost host(o);
    app::InstallGame(host);
    app::HeadlessDriver driver(host, out);
    std::istringstream script(ReadFile(sessions / "recorded_play.txt"));
    for (std::string line; std::getline(script, line);) EXPECT_TRUE(driver.Execute(line)) << line;
  }
  qe::Journal::Instance().Drain();
  std::filesystem::remove_all(dir);
  const std::string expected = ReadFile(sessions / "recorded_play.expected");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
