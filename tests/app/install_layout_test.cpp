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
#include <utility>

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
  // Missing, a folder in its place, or a table without one valid row: the same refusal.
  fs::create_directories(root / "folder" / "levels" / "levels.tsv");
  fs::create_directories(root / "garbage" / "levels");
  std::ofstream(root / "garbage" / "levels" / "levels.tsv") << "levelNumber\tonCenter1\n5x\t1\nnot a row\n";
  fs::create_directories(root / "heading" / "levels");
  std::ofstream(root / "heading" / "levels" / "levels.tsv") << "levelNumber\tonCenter1\n";
  const std::pair<std::string, const char*> cases[] = {
      {"", "cannot be read"},
      {"nowhere", "cannot be read: it does not exist"},
      {"folder", "cannot be read: it is a folder"},
      {"garbage", "has no valid row: line 2: column levelNumber has '5x'"},
      {"heading", "has no valid row"},
  };
  for (const auto& [dir, reason] : cases) {
    const std::string args = dir.empty() ? std::string() : "--content-dir '" + (root / dir).string() + "'";
    EXPECT_EQ(Run("table 1\nquit\n", args), 1) << args;
    const std::string err = Read(root / "err");
    EXPECT_NE(err.find("level table"), std::string::npos) << err;
    EXPECT_NE(err.find(reason), std::string::npos) << err;
    EXPECT_NE(err.find("--content-dir"), std::string::npos) << err;
    EXPECT_EQ(Read(root / "out"), "") << args;
  }
}

// A folder where a content file should be (a sound, the music, a texture, a promotion
// icon, the font manifest, the language names, a localized clip and picture) is named in
// a log line and the game plays on without it.
TEST_F(InstallLayoutTest, AFolderInPlaceOfAContentFileIsReportedAndTheGamePlaysOn) {
  CopyContentTo(root / "share" / "quennel");
  const char* replaced[] = {"sounds/click.wav", "sounds/pass.wav", "sounds/music1.ogg", "Textures/blend_normal.png",
                            "promo/icons/hex_merge.png", "fonts/fonts.json", "localization/language_names.json",
                            "localization/audio/hello_english.wav", "localization/sprites/localized_sprite_english.png"};
  for (const char* file : replaced) {
    const fs::path path = root / "share" / "quennel" / file;
    fs::remove(path);
    fs::create_directories(path);
  }
  EXPECT_EQ(Run("play 1\nwait 0.5\ntap\nwait 1\nstate\nevents\nquit\n"), 0) << Read(root / "err");
  const std::string out = Read(root / "out");
  EXPECT_NE(out.find("\"isGameOver\""), std::string::npos) << out.substr(0, 2000);
  for (const char* file : {"music1.ogg", "blend_normal.png", "hex_merge.png", "language_names.json"}) {
    const std::size_t at = out.find(file);
    ASSERT_NE(at, std::string::npos) << file;
    EXPECT_NE(out.substr(at, 80).find("it is a folder"), std::string::npos) << out.substr(at, 80);
  }
}

TEST_F(InstallLayoutTest, AScriptThatIsAFolderIsAnErrorNotAnAbort) {
  CopyContentTo(root / "share" / "quennel");
  EXPECT_EQ(Run("", "--script '" + root.string() + "'"), 2) << Read(root / "err");
  const std::string out = Read(root / "out");
  EXPECT_NE(out.find("cannot read the script file"), std::string::npos) << out;
  EXPECT_NE(out.find("it is a folder"), std::string::npos) << out;
}

}  // namespace
