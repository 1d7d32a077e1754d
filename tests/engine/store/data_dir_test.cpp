/*
 * Tests where the data folder is placed and how a corrupt store file is renamed out of the way.
 * The folder tests steer DefaultDataDir through environment variables, which ScopedEnv changes for
 * one scope and then puts back. The move-aside test works on plain byte files, since only names
 * and contents matter there.
 */
#include "engine/store/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/store/move_aside.h"
#include "tests/engine/store/store_test_util.h"

namespace qe {
namespace {
namespace fs = std::filesystem;

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned. The name is kept only as a pointer, so it must outlive the object, as a literal
  // does.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = getenv(name)) m_old = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable was unset before, which differs from being set to "".
    if (m_old) setenv(m_name, m_old->c_str(), 1);
    else unsetenv(m_name);
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
  test::TempDir dir;
  const fs::path home = dir / "home";
  const fs::path xdg = dir / "xdg";
  // HOME is redirected too, so the fallback cases create their folders inside the temporary
  // directory.
  ScopedEnv homeEnv("HOME", home.c_str());
  {
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
    EXPECT_EQ(DefaultDataDir(), xdg / "quennel");
    EXPECT_TRUE(fs::is_directory(xdg / "quennel"));
  }
  // Unset, empty and relative values must all fall back to HOME.
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    ScopedEnv xdgEnv("XDG_DATA_HOME", ignored);
    EXPECT_EQ(DefaultDataDir(), home / ".local" / "share" / "quennel");
    EXPECT_TRUE(fs::is_directory(home / ".local" / "share" / "quennel"));
  }
  EXPECT_FALSE(fs::exists("relative"));
  EXPECT_EQ(StoreFilePath(xdg), xdg / "store.sqlite3");
}

TEST(DataDirTest, UncreatableFolderIsReportedNotFatal) {
  test::TempDir dir;
  test::LogCapture log;
  // A regular file stands where a folder is needed, so "quennel" cannot be created beneath it; the
  // path is still returned.
  test::WriteBytes(dir / "file", "x");
  ScopedEnv xdgEnv("XDG_DATA_HOME", (dir / "file").c_str());
  EXPECT_EQ(DefaultDataDir(), dir / "file" / "quennel");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot create the data folder"));
}

TEST(MoveAsideTest, StampIsUtcAndCompanionsKeepTheirSuffix) {
  // 2021-03-04 05:06:07 UTC
  EXPECT_EQ(UtcStamp(std::chrono::system_clock::from_time_t(1614834367)), "20210304T050607Z");

  test::TempDir dir;
  const fs::path file = dir / "store.sqlite3";
  test::WriteBytes(file, "main");
  test::WriteBytes(file.string() + "-wal", "wal");
  test::WriteBytes(file.string() + "-shm", "shm");
  std::error_code ec;
  const fs::path aside = MoveAsideCorrupt(file, ec);
  ASSERT_FALSE(ec) << ec.message();
  EXPECT_EQ(aside.parent_path(), dir.Path());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.string() + "-wal"));
  EXPECT_EQ(test::ReadBytes(aside), "main");
  EXPECT_EQ(test::ReadBytes(aside.string() + "-wal"), "wal");
  EXPECT_EQ(test::ReadBytes(aside.string() + "-shm"), "shm");

  test::WriteBytes(file, "second");
  // This move usually falls in the same second as the first, so the time stamp alone cannot keep
  // the names apart.
  const fs::path second = MoveAsideCorrupt(file, ec);
  ASSERT_FALSE(ec);
  EXPECT_NE(second, aside);
  EXPECT_EQ(test::ReadBytes(aside), "main");
  EXPECT_EQ(test::ReadBytes(second), "second");

  MoveAsideCorrupt(dir / "missing", ec);
  EXPECT_TRUE(ec);
}

}  // namespace
}  // namespace qe
