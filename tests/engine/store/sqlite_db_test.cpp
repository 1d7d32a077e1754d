/*
 * Checks the thin SQLite layer: prepared statements that bind, run and read typed columns, error
 * reporting, and transactions tied to a scope. Each test works on a fresh table t in a scratch
 * file. A statement goes through bind, run and Reset before it is bound again.
 */
#include "engine/store/sqlite_db.h"

#include <gtest/gtest.h>

#include "tests/engine/store/store_test_util.h"

namespace qe {
namespace {

// Returns -1 when the query fails, so a failure cannot pass for an empty table.
int Count(SqliteDb& db) {
  SqliteStatement s = db.Prepare("SELECT count(*) FROM t");
  return s.Step() == StepResult::Row ? s.ColumnInt(0) : -1;
}

class SqliteDbTest : public ::testing::Test {
 protected:
  // The columns have no declared type, so SQLite applies no conversion and each value keeps the
  // type it was bound with.
  void SetUp() override {
    ASSERT_TRUE(m_db.Open(m_dir / "t.db"));
    ASSERT_TRUE(m_db.Exec("CREATE TABLE t (a, b)"));
  }
  test::TempDir m_dir;
  SqliteDb m_db;
};

TEST_F(SqliteDbTest, BoundValuesKeepTheirTypeAndBytes) {
  SqliteStatement insert = m_db.Prepare("INSERT INTO t (a, b) VALUES (?1, ?2)");
  ASSERT_TRUE(insert);
  // 22 characters of SQL, a NUL and "tail" make 27 bytes; without the length the string would end
  // at the NUL.
  const std::string text("x'); DELETE FROM t; --\0tail", 27);
  ASSERT_TRUE(insert.BindAll(text, std::int64_t{1} << 40));
  ASSERT_TRUE(insert.Run());
  EXPECT_EQ(m_db.LastInsertRowId(), 1);
  EXPECT_EQ(m_db.Changes(), 1);
  // SQLite refuses new bindings on a statement that has been stepped and not reset.
  insert.Reset();
  ASSERT_TRUE(insert.BindAll("", 2.5));
  ASSERT_TRUE(insert.Run());
  insert.Reset();
  ASSERT_TRUE(insert.BindNull(1));
  // Parameters count from 1, while the columns read below count from 0.
  ASSERT_TRUE(insert.BindBlob(2, "\0\1", 2));
  ASSERT_TRUE(insert.Run());

  SqliteStatement rows = m_db.Prepare("SELECT a, b FROM t ORDER BY rowid");
  ASSERT_EQ(rows.Step(), StepResult::Row);
  EXPECT_EQ(rows.ColumnType(0), SQLITE_TEXT);
  EXPECT_EQ(rows.ColumnText(0), text);
  EXPECT_EQ(rows.ColumnInt64(1), std::int64_t{1} << 40);
  ASSERT_EQ(rows.Step(), StepResult::Row);
  EXPECT_EQ(rows.ColumnType(0), SQLITE_TEXT);  // an empty text, not NULL
  EXPECT_EQ(rows.ColumnType(1), SQLITE_FLOAT);
  EXPECT_EQ(rows.ColumnDouble(1), 2.5);
  ASSERT_EQ(rows.Step(), StepResult::Row);
  EXPECT_TRUE(rows.ColumnIsNull(0));
  EXPECT_EQ(rows.ColumnType(1), SQLITE_BLOB);
  EXPECT_EQ(rows.Step(), StepResult::Done);
}

TEST_F(SqliteDbTest, BadSqlFailsWithAMessage) {
  EXPECT_FALSE(m_db.Prepare("SELEC nonsense"));
  EXPECT_EQ(m_db.ErrorCode(), SQLITE_ERROR);
  EXPECT_NE(m_db.ErrorMessage().find("syntax error"), std::string::npos);
  EXPECT_FALSE(m_db.Exec("INSERT INTO missing VALUES (1)"));

  SqliteDb closed;
  EXPECT_FALSE(closed.Exec("SELECT 1"));
  EXPECT_FALSE(closed.Prepare("SELECT 1"));
  // Stepping a statement that never compiled reports Error, so callers may check at either point.
  EXPECT_EQ(closed.Prepare("SELECT 1").Step(), StepResult::Error);
}

TEST_F(SqliteDbTest, TransactionRollsBackUnlessCommitted) {
  {
    SqliteTransaction tx(m_db);
    ASSERT_TRUE(tx.Active());
    ASSERT_TRUE(m_db.Exec("INSERT INTO t VALUES (1, 1)"));
  }
  EXPECT_EQ(Count(m_db), 0);
  EXPECT_FALSE(m_db.InTransaction());

  SqliteTransaction outer(m_db);
  ASSERT_TRUE(m_db.Exec("INSERT INTO t VALUES (1, 1)"));
  {
    SqliteTransaction inner(m_db);  // nests as a savepoint
    ASSERT_TRUE(inner.Active());
    ASSERT_TRUE(m_db.Exec("INSERT INTO t VALUES (2, 2)"));
  }
  {
    SqliteTransaction inner(m_db);
    ASSERT_TRUE(m_db.Exec("INSERT INTO t VALUES (3, 3)"));
    ASSERT_TRUE(inner.Commit());
  }
  EXPECT_TRUE(m_db.InTransaction());
  ASSERT_TRUE(outer.Commit());
  EXPECT_FALSE(m_db.InTransaction());
  // Rows 1 and 3 remain; row 2 went when its savepoint was rolled back, without ending the outer
  // transaction.
  EXPECT_EQ(Count(m_db), 2);
}

}  // namespace
}  // namespace qe
