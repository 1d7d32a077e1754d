// The crash test's judge: what a killed game may have left in its store, and a real
// session whose every reported save is in the file afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_dir.h"
#include "engine/store/kv_store.h"
#include "tools/careful_session/careful_session.h"
#include "tools/crashtest/store_model.h"

namespace crashtest {
namespace {
namespace fs = std::filesystem;

// `keys` must already be a JSON object: it is spliced in unquoted, so a plain string here would
// make the line unparsable.
std::string Begin(const std::string& keys) { return R"({"stage":"begin","clearedAll":false,"keys":)" + keys + "}"; }
std::string Commit(const std::string& keys) {
  return R"({"stage":"committed","clearedAll":false,"keys":)" + keys + "}";
}

TEST(StoreModelTest, AcceptsTheCommittedOrAnInFlightValueAndNothingOlder) {
  const std::string v5 = R"({"LevelUnlocked":{"t":"int","v":5}})", v6 = R"({"LevelUnlocked":{"t":"int","v":6}})";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int fileValue;  ///< 0: absent
    bool lost;
  };
  // With 5 committed and 6 begun, the file may hold 5 or 6, while 4 counts as lost. With 5 only
  // begun, an absent key is no loss.
  const Case cases[] = {
      {"committed kept", {Begin(v5), Commit(v5)}, 5, false},
      {"committed gone back", {Begin(v5), Commit(v5)}, 4, true},
      {"committed then lost entirely", {Begin(v5), Commit(v5)}, 0, true},
      {"in flight old", {Begin(v5), Commit(v5), Begin(v6)}, 5, false},
      {"in flight new", {Begin(v5), Commit(v5), Begin(v6)}, 6, false},
      {"in flight other", {Begin(v5), Commit(v5), Begin(v6)}, 4, true},
      {"never committed absent", {Begin(v5)}, 0, false},
  };
  qe::SetLogToStderr(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreModel model;
    for (const auto& l : c.lines) EXPECT_TRUE(model.Apply(l));
    qe::KvStore store;  // in memory
    if (c.fileValue) store.SetInt("LevelUnlocked", c.fileValue);
    // An empty result means nothing was lost, so its negation is compared with `lost`.
    EXPECT_EQ(!model.CheckAndResync(store).empty(), c.lost);
    EXPECT_TRUE(model.CheckAndResync(store).empty());  // the model now is the file
  }
  StoreModel model;
  EXPECT_FALSE(model.Apply("{not json"));
  qe::SetLogToStderr(true);
}

TEST(GameSessionTest, EverySaveReportedDuringPlayIsInTheFile) {
  // The process id keeps test processes running side by side out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("quennel-crashtest-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  careful_session::SessionOptions o;
  o.dataDir = dir;
  o.toggleSound = true;
  o.language = "French";
  // The session runs on this thread and nothing reads until it returns, so its whole report has to
  // fit in the pipe's buffer.
  EXPECT_EQ(careful_session::RunSession(o, fds[1], 2), 2);
  // With a write end still open, the read loop below would never see end of file and would block.
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  StoreModel model;
  // Only text ended by a newline is applied: for "a\nb\n" the pieces start at 0 and 2, and the
  // search from 4 ends the loop.
  for (std::size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    EXPECT_TRUE(model.Apply(text.substr(at, nl - at)));
  // A model that had learned no keys could find nothing lost, so these two make the later check
  // count.
  EXPECT_TRUE(model.Knows("LevelUnlocked"));
  EXPECT_TRUE(model.Knows("Sound"));
  qe::KvStore store;
  ASSERT_TRUE(store.Open(qe::StoreFilePath(dir)));
  EXPECT_TRUE(model.CheckAndResync(store).empty());
  // The default of 1 makes a missing key fail here too.
  EXPECT_EQ(store.GetInt("Sound", 1), 0);
  EXPECT_GE(store.GetInt("LevelUnlocked"), 2);  // the careful player won its games
  store.Close();
  fs::remove_all(dir);
  qe::SetLogToStderr(true);
}

}  // namespace
}  // namespace crashtest
