// The checkpoints of a store's write-ahead log run on their own thread: commits on the
// writing connection wake it, and stopping it copies what is pending into the file.
#include "engine/store/wal_checkpointer.h"

#include <gtest/gtest.h>

#include "engine/store/sqlite_db.h"
#include "tests/engine/store/store_test_util.h"

namespace qe {
namespace {
namespace fs = std::filesystem;
using test::TempDir;

/// Rows of `t` as a reader that sees only the main file (no log) finds them.
int RowsInMainFile(const fs::path& file) {
  SqliteDb db;
  if (!db.OpenImmutable(file)) return -1;
  SqliteStatement q = db.Prepare("SELECT count(*) FROM t");
  return q && q.Step() == StepResult::Row ? q.ColumnInt(0) : -1;
}

/// A store file in log mode, made by `schema`, with the checkpointer started on it.
class WalCheckpointerTest : public ::testing::Test {
 protected:
  void OpenWithCheckpoints(const char* schema) {
    ASSERT_TRUE(db.Open(file));
    ASSERT_TRUE(db.Exec(schema));
    ASSERT_TRUE(checkpoints.Start(db.Handle(), file));
  }
  TempDir dir;
  const fs::path file = dir / "store.sqlite3";
  SqliteDb db;
  WalCheckpointer checkpoints;
};

TEST_F(WalCheckpointerTest, StoppingCopiesTheCommittedLogIntoTheFile) {
  ASSERT_NO_FATAL_FAILURE(OpenWithCheckpoints("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE t (x)"));
  EXPECT_TRUE(checkpoints.Running());
  for (int i = 0; i < 50; ++i) {
    SqliteStatement insert = db.Prepare("INSERT INTO t VALUES (?1)");
    ASSERT_TRUE(insert.Bind(1, i) && insert.Run());
  }
  checkpoints.Stop();
  EXPECT_FALSE(checkpoints.Running());
  EXPECT_GE(checkpoints.Checkpoints(), 1);
  EXPECT_EQ(RowsInMainFile(file), 50);  // in the file itself, not only in the log

  // The connection has its own checkpoints back: it still commits and closes cleanly.
  ASSERT_TRUE(db.Exec("INSERT INTO t VALUES (50)"));
  db.Close();
  EXPECT_EQ(RowsInMainFile(file), 51);
}

TEST_F(WalCheckpointerTest, ACommitIsCheckpointedWithoutStopping) {
  ASSERT_NO_FATAL_FAILURE(OpenWithCheckpoints("PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1)"));
  ASSERT_TRUE(db.Exec("INSERT INTO t VALUES (2)"));
  // Within the flush delay (with room for a busy machine), not at a stop.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (checkpoints.Checkpoints() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(checkpoints.Checkpoints(), 1);
  EXPECT_EQ(RowsInMainFile(file), 2);
  checkpoints.Stop();
}

}  // namespace
}  // namespace qe
