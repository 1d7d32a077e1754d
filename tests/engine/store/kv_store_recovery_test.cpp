// A damaged, foreign or unusable store file never stops the game: it is set aside,
// reported, and the game goes on with defaults.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "engine/store/kv_store.h"
#include "tests/engine/store/store_test_util.h"

namespace qe {
namespace {
namespace fs = std::filesystem;
using test::LogCapture;
using test::NamesContaining;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on each
// run and a failure can be repeated.
std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

/// A real store with enough keys to span several pages, closed cleanly (no "-wal" left).
void WriteRealStore(const fs::path& file) {
  // The 300 values of 200 bytes make 60000 bytes on their own, well above the 40000 checked below.
  // With no log left after the close, everything is in the main file, so damage done to it cannot
  // be mended by replaying a log.
  KvStore store;
  ASSERT_TRUE(store.Open(file));
  for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  ASSERT_TRUE(store.Save());
  store.Close();
  ASSERT_FALSE(fs::exists(file.string() + "-wal"));
  ASSERT_GT(fs::file_size(file), 40000u);
}

void Truncate(const fs::path& file, std::uintmax_t size) { fs::resize_file(file, size); }

// One way to end up with a bad store: make receives a path in a fresh folder and leaves the
// damaged file there. The name labels the test case.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class KvStoreDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Runs once per DamageCase. Whatever the damage, Open must succeed on a new empty file, log
// exactly one error and leave the old bytes under a ".corrupt-" name.
TEST_P(KvStoreDamageTest, IsMovedAsideReportedAndReplacedByAnEmptyStore) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir / "store.sqlite3";
  GetParam().make(file);
  // Both snapshots are taken before Open, which moves the files away; they are compared with the
  // moved copies below.
  const std::string before = ReadBytes(file);
  const bool hadWal = fs::exists(file.string() + "-wal");
  const std::string walBefore = hadWal ? ReadBytes(file.string() + "-wal") : "";

  KvStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.Keys().empty());
  // The fallbacks passed here come back only if no value was salvaged from the damaged file.
  EXPECT_EQ(store.GetInt("LevelUnlocked", 1), 1);
  EXPECT_EQ(store.GetString("userlanguage", "null"), "null");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to"));

  // The old bytes are kept beside the new file, the log moved with them.
  const auto aside = NamesContaining(dir.Path(), ".corrupt-");
  ASSERT_FALSE(aside.empty());
  const std::string& moved = aside[0];  // shortest name sorts first
  EXPECT_EQ(moved.rfind("store.sqlite3.corrupt-", 0), 0u) << moved;
  EXPECT_TRUE(ReadBytes(dir / moved) == before);
  for (const auto& name : aside) EXPECT_TRUE(name == moved || name == moved + "-wal" || name == moved + "-shm") << name;
  if (hadWal) {
    ASSERT_TRUE(fs::exists(dir / (moved + "-wal")));
    EXPECT_TRUE(ReadBytes(dir / (moved + "-wal")) == walBefore);
  } else if (fs::exists(dir / (moved + "-wal"))) {
    EXPECT_EQ(fs::file_size(dir / (moved + "-wal")), 0u);  // opened, never written
  }

  // The fresh file works like any other.
  store.SetInt("LevelUnlocked", 8);
  ASSERT_TRUE(store.Save());
  KvStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("LevelUnlocked"), 8);
  // Still the one error from the first Open: neither the save nor the reopening may report
  // anything more.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KvStoreDamageTest,
    ::testing::Values(
        DamageCase{"RandomBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(8192, 1)); }},
        DamageCase{"RandomBytesWithLog",
                   [](const fs::path& f) {
                     WriteBytes(f, RandomBytes(4096, 2));
                     // SQLite pairs a log with its database by name, so one left behind would sit
                     // next to the fresh file as if it were its own.
                     WriteBytes(f.string() + "-wal", RandomBytes(4096, 3));
                   }},
        DamageCase{"TextFile", [](const fs::path& f) { WriteBytes(f, "LevelUnlocked=12\n"); }},
        DamageCase{"TruncatedInHeader",
                   [](const fs::path& f) {
                     WriteRealStore(f);
                     // SQLite's file header is 100 bytes long, so this cut leaves only half of it.
                     Truncate(f, 50);
                   }},
        DamageCase{"TruncatedToHalf",
                   [](const fs::path& f) {
                     WriteRealStore(f);
                     // The header survives whole but records more pages than the file still has.
                     Truncate(f, fs::file_size(f) / 2);
                   }},
        DamageCase{"PagesOverwritten",
                   [](const fs::path& f) {
                     WriteRealStore(f);
                     std::string bytes = ReadBytes(f);
                     const std::string noise = RandomBytes(8192, 4);
                     // The noise covers bytes 4096 to 12287 and replaces as many as it brings, so
                     // the file size and page 1, with the header and schema, stay intact.
                     bytes.replace(4096, noise.size(), noise);  // pages 2 and 3
                     WriteBytes(f, bytes);
                   }},
        DamageCase{"ForeignDatabase",
                   [](const fs::path& f) {
                     // A perfectly healthy database, so only its tables can show that it is not a
                     // store.
                     SqliteDb db;
                     ASSERT_TRUE(db.Open(f));
                     ASSERT_TRUE(db.Exec("CREATE TABLE contacts (name TEXT, phone TEXT)"));
                   }},
        DamageCase{"WrongTableLayout",
                   [](const fs::path& f) {
                     {
                       // The inner scope closes the store before the file is opened again as a
                       // plain database.
                       KvStore store;
                       ASSERT_TRUE(store.Open(f));
                     }
                     SqliteDb db;
                     ASSERT_TRUE(db.Open(f));
                     // The table keeps the expected name but has other columns, so looking for the
                     // name alone would accept it.
                     ASSERT_TRUE(db.Exec("DROP TABLE kv; CREATE TABLE kv (name TEXT, data BLOB)"));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KvStoreRecoveryTest, TwoDamagedFilesInOneSecondKeepBothCopies) {
  TempDir dir;
  LogCapture log;
  const fs::path file = dir / "store.sqlite3";
  for (unsigned i = 0; i < 2; ++i) {
    // Each pass overwrites the fresh store left by the one before, and the seeds 10 and 11 give
    // the two copies different contents.
    WriteBytes(file, RandomBytes(1000, 10 + i));
    KvStore store;
    ASSERT_TRUE(store.Open(file));
  }
  // Usually the same second; a tick between the two gives two plain names instead.
  EXPECT_EQ(NamesContaining(dir.Path(), ".corrupt-").size(), 2u);
}

TEST(KvStoreRecoveryTest, UnusableFolderKeepsSettingsInMemory) {
  TempDir dir;
  LogCapture log;
  // A regular file in the middle of the path stops folders from being created below it even for
  // root, whom permission bits would not hold back.
  WriteBytes(dir / "blocker", "a file where a folder should be");
  const fs::path file = dir / "blocker" / "data" / "store.sqlite3";

  KvStore store;
  EXPECT_FALSE(store.Open(file));
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory"));
  store.SetInt("Sound", 0);
  // The fallback 1 differs from the stored 0, so the result must come from memory.
  EXPECT_EQ(store.GetInt("Sound", 1), 0);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.Db().IsOpen());  // other engine tables still have a database
  EXPECT_TRUE(store.Db().Exec("CREATE TABLE t (x)"));
}

TEST(KvStoreRecoveryTest, SomethingOtherThanAFileIsLeftAloneUnopened) {
  // A folder, and a FIFO: opening a FIFO blocks until someone writes to it, so a store
  // that opened one would hang the game at start.
  const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
      {"folder",
       [](const fs::path& f) {
         fs::create_directory(f);
         WriteBytes(f / "keep.txt", "player's file");
       }},
      {"fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    TempDir dir;
    LogCapture log;
    const fs::path file = dir / "store.sqlite3";
    make(file);
    // Asking for the status does not open the path, so this does not block on the FIFO.
    const fs::file_type type = fs::status(file).type();

    KvStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a regular file"));
    EXPECT_FALSE(store.RetriesFile());
    EXPECT_EQ(fs::status(file).type(), type);
    EXPECT_TRUE(NamesContaining(dir.Path(), ".corrupt-").empty());
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_FALSE(store.Save());  // never tried: the path is not opened later either
    EXPECT_EQ(fs::status(file).type(), type);
    if (type == fs::file_type::directory) {
      EXPECT_EQ(ReadBytes(file / "keep.txt"), "player's file");
    }
  }
}

// A forked child saves twice, makes further changes without saving and reports through a pipe; the
// parent then kills it and reopens the file. Both saves must be there in full and nothing of the
// unsaved changes.
TEST(KvStoreRecoveryTest, EverythingSavedSurvivesKillNine) {
  TempDir dir;
  const fs::path file = dir / "store.sqlite3";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Child: save, leave more changes pending, report and wait to be killed.
    close(ready[0]);
    alarm(60);  // never outlive a parent that failed
    KvStore store;
    // Failures are gathered in ok and sent as one byte, since an assertion in the child would be
    // recorded only in its own copy of the test state.
    bool ok = store.Open(file);
    for (int i = 0; i < 200; ++i) store.SetInt("missionNum" + std::to_string(i), i * 7);
    store.SetFloat("volume", 0.25f);
    store.SetString("userlanguage", "Japanese");
    ok = ok && store.Save();
    // The second save changes what the first one wrote, so replay has to apply both, in order, for
    // the key to be gone.
    store.DeleteKey("missionNum0");
    store.SetString("late", "x");
    ok = ok && store.Save();
    store.SetString("userlanguage", "unsaved");
    store.SetInt("pending", 1);
    const char answer = ok ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(2);
    // The child must never leave this block: running the store's destructor could close the
    // database and fold the log into the main file.
    for (;;) pause();
  }
  // With the parent's own write end closed, read returns 0 if the child dies without answering;
  // otherwise it would wait forever.
  close(ready[1]);
  char answer = 0;
  const ssize_t got = read(ready[0], &answer, 1);
  close(ready[0]);
  // Killing and reaping come before the answer is checked, so a failed check leaves no child
  // behind.
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Tells the intended kill from an early end by the alarm or by _exit(2).
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(answer, 'y');
  // The saves are still only in the write-ahead log: reopening must replay it.
  ASSERT_TRUE(fs::exists(file.string() + "-wal"));
  EXPECT_GT(fs::file_size(file.string() + "-wal"), 0u);

  LogCapture log;
  KvStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_FALSE(store.HasKey("missionNum0"));
  // Saved values run from 7 to 1393, so the fallback -1 cannot pass for one of them.
  for (int i = 1; i < 200; ++i) EXPECT_EQ(store.GetInt("missionNum" + std::to_string(i), -1), i * 7) << i;
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("userlanguage"), "Japanese");
  EXPECT_EQ(store.GetString("late"), "x");
  EXPECT_FALSE(store.HasKey("pending"));
  // Of the 200 numbered keys 199 remain after the deletion; volume, userlanguage and late make
  // 202.
  EXPECT_EQ(store.Keys().size(), 202u);
}

}  // namespace
}  // namespace qe
