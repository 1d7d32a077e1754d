#include "engine/store/wal_checkpointer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/sqlite_db.h"
#include "tests/engine/store/store_test_util.h"

namespace qe {
namespace {

// What the checkpoint thread copied into the database file is readable from a copy of
// that file alone, without its log, while the writing connection is still open (its
// closing checkpoint has not run).
TEST(WalCheckpointerTest, CommitsReachTheDatabaseFileWithoutTheWriterClosing) {
  test::TempDir dir;
  const auto file = dir / "t.db";
  SqliteDb db;
  ASSERT_TRUE(db.Open(file));
  ASSERT_TRUE(db.Exec("PRAGMA journal_mode=WAL"));
  ASSERT_TRUE(db.Exec("CREATE TABLE t (a)"));
  WalCheckpointer checkpointer;
  ASSERT_TRUE(checkpointer.Start(db.Handle(), file));
  ASSERT_TRUE(db.Exec("INSERT INTO t VALUES (1), (2), (3)"));
  checkpointer.Stop();  // checkpoints what is pending
  EXPECT_GE(checkpointer.Checkpoints(), 1);

  const auto copy = dir / "copy.db";
  std::filesystem::copy_file(file, copy);
  SqliteDb read;
  ASSERT_TRUE(read.Open(copy));
  SqliteStatement count = read.Prepare("SELECT count(*) FROM t");
  ASSERT_TRUE(count);
  ASSERT_EQ(count.Step(), StepResult::Row);
  EXPECT_EQ(count.ColumnInt(0), 3);
}

}  // namespace
}  // namespace qe
