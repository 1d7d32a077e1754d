/*
 * Runs KvStore against a real SQLite file in a scratch folder. Typical tests open a store, change
 * it, call Save, then read the result through another KvStore on the same path, so a value held
 * only in the first object's memory cannot pass. Setters and deletes stay pending until Save, and
 * several checks look at that gap from both sides. Some tests go below the store through Db() to
 * count commits, shorten the lock wait or use a table of their own.
 */
#include "engine/store/kv_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "tests/engine/store/store_test_util.h"

namespace qe {
namespace {
using test::LogCapture;
using test::TempDir;

// GoogleTest builds a new fixture for each test, so a test starts with an empty folder and a
// recorder that has no lines. Stores are locals of the test body and are destroyed before the
// fixture, so their files are closed when m_dir removes the folder.
class KvStoreTest : public ::testing::Test {
 protected:
  // Nothing creates this file beforehand; the first Open of a test has to do it.
  std::filesystem::path File() const { return m_dir / "store.sqlite3"; }

  TempDir m_dir;
  LogCapture m_log;
};

TEST_F(KvStoreTest, ValuesSurviveReopenAndAbsentKeysReadDefaults) {
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_TRUE(store.IsPersistent());
    store.SetInt("LevelUnlocked", 37);
    store.SetFloat("Volume", 0.75f);
    store.SetString("userlanguage", "French");
    // Saved once and deleted in a second save, so the row has been on disk and the deletion itself
    // must be written. Deleting before the first Save would only test the pending state.
    store.SetInt("gone", 5);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  KvStore store;
  ASSERT_TRUE(store.Open(File()));
  EXPECT_EQ(store.GetInt("LevelUnlocked"), 37);
  EXPECT_EQ(store.GetFloat("Volume"), 0.75f);
  EXPECT_EQ(store.GetString("userlanguage"), "French");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("gone", -1), -1);

  // Absent keys and keys of another type give the caller's default.
  EXPECT_FALSE(store.HasKey("Black"));
  EXPECT_EQ(store.GetInt("Black"), 0);
  EXPECT_EQ(store.GetInt("Sound", 1), 1);
  EXPECT_EQ(store.GetString("missing", "null"), "null");
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  // The key exists as Int 37. Typed reads do not convert, so the float getter returns -1 and not
  // 37.0.
  EXPECT_EQ(store.GetFloat("LevelUnlocked", -1.f), -1.f);
  EXPECT_EQ(store.GetString("LevelUnlocked", "d"), "d");
  EXPECT_EQ(store.GetInt("userlanguage", 9), 9);

  // Keys come back in byte order: 'L' (0x4C), 'V' (0x56), 'u' (0x75), so capitals precede
  // lowercase. The indexes into Entries() below rely on the same order.
  const std::vector<std::string> keys{"LevelUnlocked", "Volume", "userlanguage"};
  EXPECT_EQ(store.Keys(), keys);
  const auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].type, StoreEntry::Int);
  EXPECT_EQ(entries[0].i, 37);
  EXPECT_EQ(entries[1].type, StoreEntry::Float);
  EXPECT_EQ(entries[1].f, 0.75f);
  EXPECT_EQ(entries[2].type, StoreEntry::String);
  EXPECT_EQ(entries[2].s, "French");
  // Creating the file, reading absent keys and asking for the wrong type are normal use and must
  // not log an error.
  EXPECT_EQ(m_log.Count(LogLevel::Error), 0);
}

TEST_F(KvStoreTest, DeleteAllThenSetKeepsOnlyTheNewKeys) {
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    // The nine keys are saved first, so DeleteAll has to clear rows on disk and not just pending
    // changes.
    for (int i = 0; i < 9; ++i) store.SetInt("missionNum" + std::to_string(i), i);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    // Set after DeleteAll within the same batch. Save must clear the old rows without taking this
    // key with them.
    store.SetString("after", "x");
    ASSERT_TRUE(store.Save());
  }
  KvStore store;
  ASSERT_TRUE(store.Open(File()));
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"after"});
  EXPECT_EQ(store.GetInt("missionNum3", -1), -1);
}

TEST_F(KvStoreTest, OddKeysAndValuesRoundTripExactly) {
  // Quotes and SQL fragments would break a statement built by pasting text, "%_*?[]" holds LIKE
  // and GLOB wildcards, and "\xff\xfe" is not valid UTF-8. "nul" stands beside "nul\0inside"
  // because a key cut at its NUL byte would merge with it; the explicit length 10 keeps that byte
  // in the std::string.
  const std::vector<std::string> keys{
      "",
      " ",
      "two words",
      "a/b\\c",
      "it's",
      "\"quoted\"",
      "'); DROP TABLE kv; --",
      "x' OR '1'='1",
      "%_*?[]",
      "\n\t\r",
      "ключ",
      "日本語のキー",
      "مفتاح",
      "🎮",
      "nul",
      std::string("nul\0inside", 10),
      "\xff\xfe not utf-8",
      std::string(5000, 'k'),
  };
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    for (const auto& key : keys) store.SetString(key, "value of " + key);
    ASSERT_TRUE(store.Save());
  }
  KvStore store;
  ASSERT_TRUE(store.Open(File()));
  // std::string compares bytes as unsigned values, so "" comes first and the key starting with
  // 0xFF last. The store must return the same order.
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store.Keys(), sorted);  // every key kept and none merged with another
  for (const auto& key : keys) {
    EXPECT_TRUE(store.HasKey(key)) << testing::PrintToString(key);
    EXPECT_EQ(store.GetString(key), "value of " + key) << testing::PrintToString(key);
  }
}

TEST_F(KvStoreTest, ExtremeValuesRoundTrip) {
  // Element i is stored under "f" plus i, giving f0 to f6. The list covers signed zero, the
  // smallest denormal, both finite limits and both infinities.
  const std::vector<float> floats{0.1f,
                                  -0.0f,
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::lowest(),
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity()};
  const std::string big(1 << 20, 'z');
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    // Kept out of the list because NaN never equals itself, so EXPECT_EQ would fail even after a
    // perfect round trip. SQLite also turns a NaN bound as a double into NULL, which makes it a
    // case of its own.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    store.SetString("nul", std::string("a\0b", 3));
    store.SetString("big", big);
    ASSERT_TRUE(store.Save());
  }
  KvStore store;
  ASSERT_TRUE(store.Open(File()));
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    // The default 42 is not in the list, so a lost key fails. With a default of 0, a lost -0.0f
    // would still compare equal.
    const float f = store.GetFloat("f" + std::to_string(i), 42.f);
    EXPECT_EQ(f, floats[i]) << i;
    // -0.0f == 0.0f is true, so only the sign bit shows that the minus sign survived.
    EXPECT_EQ(std::signbit(f), std::signbit(floats[i])) << i;
  }
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_TRUE(store.HasKey("empty"));  // an empty string is a value, not an absent key
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString("nul"), std::string("a\0b", 3));
  EXPECT_EQ(store.GetString("big"), big);
}

TEST_F(KvStoreTest, SetOfAnotherTypeReplacesTheKey) {
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    // "k" changes type across a Save, which replaces a stored row; "j" below changes type between
    // two saves, which replaces a pending change.
    store.SetInt("k", 3);
    ASSERT_TRUE(store.Save());
    store.SetString("k", "three");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "three");
    store.SetFloat("j", 1.5f);
    store.SetInt("j", 2);
    ASSERT_TRUE(store.Save());
  }
  KvStore store;
  ASSERT_TRUE(store.Open(File()));
  const auto entries = store.Entries();
  // Four sets on two keys leave two entries: the old type must not remain beside the new one.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "j");
  EXPECT_EQ(entries[0].type, StoreEntry::Int);
  EXPECT_EQ(entries[0].i, 2);
  EXPECT_EQ(store.GetFloat("j", -1.f), -1.f);
  EXPECT_EQ(entries[1].key, "k");
  EXPECT_EQ(entries[1].type, StoreEntry::String);
  EXPECT_EQ(entries[1].s, "three");
}

TEST_F(KvStoreTest, OnlySavedChangesReachTheFile) {
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    store.SetInt("LastPlayed", 4);
    store.SetInt("keep", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    // One overwrite, one new key and one delete are left pending, so each kind of change is shown
    // to be lost without Save.
    store.SetInt("LastPlayed", 5);
    store.SetInt("Black", 1);
    store.DeleteKey("keep");
    EXPECT_TRUE(store.HasUnsavedChanges());

    // Another reader sees the saved state while changes are pending.
    KvStore other;
    ASSERT_TRUE(other.Open(File()));
    EXPECT_EQ(other.GetInt("LastPlayed"), 4);
  }  // destroyed without Save
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.GetInt("LastPlayed"), 4);
    EXPECT_FALSE(store.HasKey("Black"));
    EXPECT_EQ(store.GetInt("keep"), 1);
    store.DeleteAll();
    ASSERT_TRUE(store.Open(File()));  // reopening drops the pending DeleteAll
    EXPECT_EQ(store.GetInt("LastPlayed"), 4);
  }
}

TEST_F(KvStoreTest, SaveWritesEverythingInOneCommit) {
  KvStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  ASSERT_TRUE(store.Save());

  int commits = 0;
  // SQLite calls the hook on each commit of this connection. Returning 0 lets the commit go ahead;
  // any other value would turn it into a rollback. It is installed after the first Save, so that
  // one is not counted.
  sqlite3_commit_hook(
      store.Db().Handle(),
      [](void* n) {
        ++*static_cast<int*>(n);
        return 0;
      },
      &commits);
  store.DeleteAll();
  store.SetInt("c", 3);
  store.SetFloat("d", 4.f);
  store.SetString("e", "5");
  // "c" is set and deleted in the same batch, so it must not appear in the file.
  store.DeleteKey("c");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(commits, 1);
  EXPECT_TRUE(store.Save());  // nothing pending: no write at all
  // The same value set twice still costs one commit, which brings the total from 1 to 2. It also
  // turns "d" from Float into Int.
  store.SetInt("d", 7);
  store.SetInt("d", 7);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(commits, 2);
  // The hook holds the address of a local that dies before the store does, so it is removed before
  // the scope ends.
  sqlite3_commit_hook(store.Db().Handle(), nullptr, nullptr);

  KvStore check;
  ASSERT_TRUE(check.Open(File()));
  EXPECT_EQ(check.Keys(), (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ(check.GetInt("d"), 7);
}

TEST_F(KvStoreTest, FailedSaveWritesNothingAndKeepsChangesPending) {
  KvStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("old", 1);
  ASSERT_TRUE(store.Save());
  // With no busy timeout, Save fails at once on a locked file instead of waiting for the lock.
  store.Db().SetBusyTimeout(0);

  SqliteDb blocker;  // another process holding the write lock
  ASSERT_TRUE(blocker.Open(File()));
  // IMMEDIATE takes the write lock now; a plain BEGIN would take none until the first write, and
  // Save would succeed.
  ASSERT_TRUE(blocker.Exec("BEGIN IMMEDIATE"));
  store.SetInt("new", 2);
  store.DeleteKey("old");
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Saving the settings store"));
  EXPECT_TRUE(store.HasUnsavedChanges());
  ASSERT_TRUE(blocker.Exec("ROLLBACK"));

  {
    KvStore other;
    ASSERT_TRUE(other.Open(File()));
    EXPECT_EQ(other.Keys(), std::vector<std::string>{"old"});
  }
  // Nothing is set again before this call: the changes kept from the failed Save are what gets
  // written.
  EXPECT_TRUE(store.Save());
  KvStore other;
  ASSERT_TRUE(other.Open(File()));
  EXPECT_EQ(other.Keys(), std::vector<std::string>{"new"});
}

TEST_F(KvStoreTest, OtherTablesShareTheConnection) {
  {
    KvStore store;
    ASSERT_TRUE(store.Open(File()));
    ASSERT_TRUE(store.Db().Exec("CREATE TABLE IF NOT EXISTS events (name TEXT)"));
    // Declared after the store, so the statement is finalized before the connection it belongs to
    // closes.
    SqliteStatement insert = store.Db().Prepare("INSERT INTO events (name) VALUES (?1)");
    ASSERT_TRUE(insert.BindAll("start12"));
    ASSERT_TRUE(insert.Run());
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
  }
  KvStore store;
  ASSERT_TRUE(store.Open(File()));  // a file with extra tables is still a store
  EXPECT_EQ(store.GetInt("x"), 1);
  SqliteStatement count = store.Db().Prepare("SELECT count(*) FROM events");
  ASSERT_EQ(count.Step(), StepResult::Row);
  EXPECT_EQ(count.ColumnInt(0), 1);
  EXPECT_EQ(m_log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace qe
