// Whole-file reads of input files and the content path rule: whatever sits where a file
// should be, the answer comes at once with a reason, and no content path leaves the folder.
#include "engine/core/file_contents.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/content_root.h"

namespace qe {
namespace {

namespace fs = std::filesystem;

// Every test gets a folder of its own. mkdtemp writes the final name over the X's in place, so the
// pattern has to be a writable string and dir is set only after the call.
struct FileContentsTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qe_file_contents_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  // remove_all deletes links without following them, so /dev/zero is left alone.
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(FileContentsTest, ReadsRegularFilesAndRefusesEverythingElseWithAReason) {
  // The explicit length 3 keeps the zero byte; a bare literal would end at "a" and could not show
  // a read that stops early. The temporary stream closes with the statement, before any read.
  std::ofstream(dir / "text.txt", std::ios::binary) << std::string("a\0b", 3);
  std::ofstream(dir / "empty.txt").close();
  fs::create_directory(dir / "folder.png");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);  // opening it would wait for a writer
  fs::create_symlink(dir / "text.txt", dir / "link.txt");
  fs::create_symlink("/dev/zero", dir / "zero.tsv");  // a device never ends

  std::string why;
  EXPECT_EQ(ReadFileContents(dir / "text.txt", why), std::string("a\0b", 3));
  EXPECT_EQ(ReadFileContents(dir / "empty.txt", why), "");
  EXPECT_EQ(ReadFileContents(dir / "link.txt", why), std::string("a\0b", 3));
  struct Case {
    const char* name;
    const char* reason;
  };
  for (Case c : {Case{"missing.wav", "does not exist"}, Case{"folder.png", "is a folder"},
                 Case{"fifo.json", "is not a regular file"}, Case{"zero.tsv", "is not a regular file"}}) {
    why.clear();
    EXPECT_FALSE(ReadFileContents(dir / c.name, why)) << c.name;
    EXPECT_EQ(why, c.reason) << c.name;
    // Cleared again so that text left by the first call cannot satisfy the second check.
    why.clear();
    EXPECT_FALSE(IsRegularInputFile(dir / c.name, why)) << c.name;
    EXPECT_EQ(why, c.reason) << c.name;
  }
  // The file holds 3 bytes, one more than this limit.
  EXPECT_FALSE(ReadFileContents(dir / "text.txt", why, 2));
  EXPECT_EQ(why, "is larger than 2 bytes");
}

TEST(ContentRelativePath, StaysInsideTheContentFolder) {
  std::string why;
  for (auto [path, normal] :
       {std::pair{"levels/levels.tsv", "levels/levels.tsv"}, std::pair{"a/./b.png", "a/b.png"},
        std::pair{"a/../b.json", "b.json"}, std::pair{"Flags/french_FLAG", "Flags/french_FLAG"}}) {
    const auto p = ContentRelativePath(path, why);
    ASSERT_TRUE(p) << path << ": " << why;
    EXPECT_EQ(p->generic_string(), normal);
  }
  // The last path goes two folders down and three up, so it ends outside although it finishes with
  // a plain name.
  for (const char* path : {"", "/etc/passwd", "/dev/zero", "../secret", "a/../../secret", "..", "a/b/../../../c"}) {
    why.clear();
    EXPECT_FALSE(ContentRelativePath(path, why)) << path;
    EXPECT_FALSE(why.empty()) << path;
  }
  // Length 13 takes in the zero byte and the 11 characters after it; read as a C string the path
  // would be just "a".
  EXPECT_FALSE(ContentRelativePath(std::string_view("a\0/etc/passwd", 13), why));
}

}  // namespace
}  // namespace qe
