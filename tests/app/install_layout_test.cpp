// The game binary copied out of the build tree, as an install lays it out: it finds its
// content in share/quennel next to its bin folder, or where --content-dir says, and
// refuses to start without a level table instead of playing made-up levels.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/content_root.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct InstallLayoutTest : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("quennel-layout-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path game = root / "bin" / "quennel";

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    const fs::path built = qe::ExecutableDir() / ".." / "bin" / "quennel";
    ASSERT_TRUE(fs::exists(built)) << built;
    fs::copy_file(built, game);
  }
  void TearDown() override { fs::remove_all(root); }

  /// A copy of the content whose level 1 has 7 bottom dots (the shipped one has fewer).
  void CopyContentTo(const fs::path& dir) {
    fs::create_directories(dir);
    fs::copy(fs::path(QN_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    std::istringstream table(Read(dir / "levels" / "levels.tsv"));
    std::string out;
    for (std::string line; std::getline(table, line);) {
      if (line.rfind("1\t", 0) == 0) {
        std::istringstream cells(line);
        std::string cell, row;
        for (int i = 0; std::getline(cells, cell, '\t'); ++i) row += (i ? "\t" : "") + (i == 5 ? "7" : cell);
        line = row;
      }
      out += line + "\n";
    }
    std::ofstream(dir / "levels" / "levels.tsv", std::ios::binary) << out;
  }

  /// Runs the copied game headless on `commands`; returns its exit code.
  int Run(const std::string& commands, const std::string& extraArgs = {}) {
    std::ofstream(root / "commands") << commands;
    const std::string line = "'" + game.string() + "' --headless --data-dir '" + (root / "data").string() + "' " +
                             extraArgs + " < '" + (root / "commands").string() + "' > '" + (root / "out").string() +
                             "' 2> '" + (root / "err").string() + "'";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int BottomDotsOfLevel1() {
    std::istringstream out(Read(root / "out"));
    std::string first;
    std::getline(out, first);
    return nlohmann::json::parse(first).value("bottomLine1", -1);
  }
};

TEST_F(InstallLayoutTest, FindsTheContentNextToItsFolder) {
  CopyContentTo(root / "share" / "quennel");
  EXPECT_EQ(Run("table 1\nquit\n"), 0) << Read(root / "err");
  EXPECT_EQ(BottomDotsOfLevel1(), 7);
}

TEST_F(InstallLayoutTest, ContentDirOverridesTheLayout) {
  CopyContentTo(root / "elsewhere");
  EXPECT_EQ(Run("table 1\nquit\n", "--content-dir '" + (root / "elsewhere").string() + "'"), 0) << Read(root / "err");
  EXPECT_EQ(BottomDotsOfLevel1(), 7);
}

TEST_F(InstallLayoutTest, WithoutALevelTableItDoesNotStart) {
  for (const std::string& args : {std::string(), "--content-dir '" + (root / "nowhere").string() + "'"}) {
    EXPECT_EQ(Run("table 1\nquit\n", args), 1) << args;
    const std::string err = Read(root / "err");
    EXPECT_NE(err.find("level table"), std::string::npos) << err;
    EXPECT_NE(err.find("--content-dir"), std::string::npos) << err;
    EXPECT_EQ(Read(root / "out"), "") << args;
  }
}

}  // namespace
