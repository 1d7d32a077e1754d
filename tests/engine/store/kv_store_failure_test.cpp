// A store that cannot be written for a while (a full disk) or that hides damage keeps
// what the player reached: the file is kept or rebuilt from the values in play, and
// each trouble is said once.
#include <gtest/gtest.h>

#include "engine/store/kv_store.h"
#include "tests/engine/store/faulty_vfs.h"
#include "tests/engine/store/store_test_util.h"

namespace qe {
namespace {
namespace fs = std::filesystem;
using test::FullDisk;
using test::LogCapture;
using test::NamesContaining;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

/// A store holding `keys` string keys and the two level keys, closed cleanly.
void WriteStore(const fs::path& file, int keys, const std::string& prefix = "key") {
  KvStore store;
  ASSERT_TRUE(store.Open(file));
  for (int i = 0; i < keys; ++i) store.SetString(prefix + std::to_string(i), std::string(40, 'a' + i % 26));
  store.SetInt("LevelUnlocked", 57);
  store.SetInt("LastPlayed", 57);
  ASSERT_TRUE(store.Save());
}

/// How many store files were set aside in `dir` (their logs not counted).
std::size_t SetAside(const fs::path& dir) {
  std::size_t n = 0;
  for (const auto& name : NamesContaining(dir, "store.sqlite3.corrupt-"))
    n += !name.ends_with("-wal") && !name.ends_with("-shm");
  return n;
}

int RootPage(const fs::path& file, const std::string& name) {
  SqliteDb db;
  EXPECT_TRUE(db.Open(file));
  SqliteStatement q = db.Prepare("SELECT rootpage FROM sqlite_master WHERE name = ?1");
  EXPECT_TRUE(q.Bind(1, std::string_view(name)));
  EXPECT_EQ(q.Step(), StepResult::Row);
  return q.ColumnInt(0);
}

TEST(KvStoreFullDiskTest, AtLaunchTheFileIsKeptItsValuesPlayedAndTheSaveRetried) {
  TempDir dir;
  const fs::path file = dir / "store.sqlite3";
  WriteStore(file, 5);
  const std::string before = ReadBytes(file);
  FullDisk disk;
  LogCapture log;

  disk.SetFull(true);
  KvStore store;
  EXPECT_FALSE(store.Open(file));
  EXPECT_TRUE(store.RetriesFile());
  EXPECT_EQ(store.GetInt("LevelUnlocked"), 57);  // the player's progress, read all the same
  EXPECT_TRUE(NamesContaining(dir.Path(), ".corrupt-").empty());
  EXPECT_TRUE(ReadBytes(file) == before);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "tried again"));
  // What failed, not the step that met it first: the values were read.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the disk is full; its values were read"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "cannot read"));
  EXPECT_TRUE(store.LastProblemDiskFull());

  store.SetInt("LevelUnlocked", 58);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // said once

  disk.SetFull(false);  // space freed
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(store.IsPersistent());
  KvStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("LevelUnlocked"), 58);
  EXPECT_EQ(again.GetString("key3"), std::string(40, 'd'));
}

TEST(KvStoreFullDiskTest, AnEmptyFileIsNoDamage) {
  // What a first launch leaves when nothing could be written, or when it was killed
  // before its first write (the switch to the write-ahead log).
  const std::pair<const char*, std::vector<const char*>> cases[] = {
      {"empty file", {""}},
      {"empty file and log", {"", "-wal"}},
      {"empty file and rollback journal", {"", "-journal"}},
  };
  for (const auto& [name, files] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    const fs::path file = dir / "store.sqlite3";
    for (const char* suffix : files) WriteBytes(file.string() + suffix, "");
    FullDisk disk;
    LogCapture log;
    disk.SetFull(true);
    KvStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_TRUE(store.RetriesFile());
    EXPECT_EQ(store.LastProblemKind(), "open");
    EXPECT_TRUE(store.LastProblemDiskFull());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the disk is full"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "damaged"));
    for (int i = 0; i < 300; ++i) {  // a session of saves on the full disk
      store.SetInt("missionNum0", i);
      EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(SetAside(dir.Path()), 0u);
    EXPECT_TRUE(NamesContaining(dir.Path(), ".corrupt-").empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    disk.SetFull(false);
    ASSERT_TRUE(store.Save());
    store.Close();
    KvStore again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("missionNum0"), 299);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

TEST(KvStoreFullDiskTest, AnEmptyFileWithRoomIsAFreshStore) {
  TempDir dir;
  const fs::path file = dir / "store.sqlite3";
  WriteBytes(file, "");
  LogCapture log;
  KvStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(NamesContaining(dir.Path(), ".corrupt-").empty());
  store.SetInt("LevelUnlocked", 2);
  ASSERT_TRUE(store.Save());
}

TEST(KvStoreFullDiskTest, DuringPlaySavesStayPendingAndTheTroubleIsSaidOnce) {
  TempDir dir;
  const fs::path file = dir / "store.sqlite3";
  FullDisk disk;
  LogCapture log;
  KvStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("LevelUnlocked", 3);
  ASSERT_TRUE(store.Save());

  disk.SetFull(true);
  store.SetInt("LevelUnlocked", 4);
  EXPECT_FALSE(store.Save());
  store.SetInt("LevelUnlocked", 5);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(store.ProblemCount(), 1);
  EXPECT_EQ(store.LastProblemKind(), "save");
  EXPECT_TRUE(store.LastProblemDiskFull());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the disk is full"));

  disk.SetFull(false);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(NamesContaining(dir.Path(), ".corrupt-").empty());
  store.Close();
  KvStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("LevelUnlocked"), 5);
}

TEST(KvStoreHiddenDamageTest, AnIndexThatDisagreesWithItsTableIsFoundAtOpenAndTheValuesKept) {
  TempDir dir;
  const fs::path file = dir / "store.sqlite3", other = dir / "other.sqlite3";
  // Two stores of the same shape but different key names: the index page of one,
  // copied into the other, leaves every page well-formed and the index wrong.
  WriteStore(file, 20, "key");
  WriteStore(other, 20, "zzz");
  const int page = RootPage(file, "sqlite_autoindex_kv_1");
  ASSERT_EQ(page, RootPage(other, "sqlite_autoindex_kv_1"));
  std::string bytes = ReadBytes(file);
  const std::string donor = ReadBytes(other);
  const std::size_t pageSize = 4096, at = static_cast<std::size_t>(page - 1) * pageSize;
  bytes.replace(at, pageSize, donor.substr(at, pageSize));
  WriteBytes(file, bytes);
  {
    SqliteDb db;
    ASSERT_TRUE(db.Open(file));
    SqliteStatement quick = db.Prepare("PRAGMA quick_check");
    ASSERT_EQ(quick.Step(), StepResult::Row);
    ASSERT_EQ(quick.ColumnText(0), "ok");  // the damage the quick check cannot see
  }

  LogCapture log;
  KvStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));
  EXPECT_EQ(SetAside(dir.Path()), 1u);
  EXPECT_EQ(store.GetInt("LevelUnlocked"), 57);
  store.SetInt("LevelUnlocked", 58);
  ASSERT_TRUE(store.Save());
  store.Close();

  KvStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("LevelUnlocked"), 58);
  EXPECT_EQ(again.GetString("key19"), std::string(40, 'a' + 19));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(KvStoreHiddenDamageTest, ASaveThatFindsTheFileMalformedWritesAFreshOneFromMemory) {
  TempDir dir;
  const fs::path file = dir / "store.sqlite3";
  WriteStore(file, 300);  // spans many pages, all in the main file after the clean close
  LogCapture log;
  KvStore store;
  ASSERT_TRUE(store.Open(file));
  ASSERT_EQ(log.Count(LogLevel::Error), 0);

  // The file goes bad under the running game: every page after the first is noise.
  std::string bytes = ReadBytes(file);
  for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131);
  WriteBytes(file, bytes);
  sqlite3_db_release_memory(store.Db().Handle());  // no cached page hides it

  store.SetInt("LevelUnlocked", 58);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged while saving"));
  EXPECT_EQ(SetAside(dir.Path()), 1u);
  store.Close();

  KvStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("LevelUnlocked"), 58);
  EXPECT_EQ(again.GetInt("LastPlayed"), 57);
  EXPECT_EQ(again.Keys().size(), 302u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace qe
