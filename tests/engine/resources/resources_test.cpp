/*
 * Checks lookups by path in the resource layer against a scratch content folder. The fixture
 * points the shared content root at that folder and gathers log lines through a sink, and teardown
 * points the root back at the source tree's content. Texts and textures come from files that the
 * tests write there, while a template is found only under the path it was registered with.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/png_writer.h"
#include "engine/resources/resources.h"

namespace {

struct ResourcesFixture : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "quennel-resources-test";
  std::vector<std::string> logs;
  int sink = 0;
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sub");
    qe::Resources::SetContentRoot(dir);
    // The sink captures this, so TearDown has to remove it before the fixture is destroyed. Each
    // line is copied into a string because the view need not outlive the call.
    sink = qe::AddLogSink([this](qe::LogLevel, std::string_view t) { logs.emplace_back(t); });
    qe::SetLogToStderr(false);
  }
  void TearDown() override {
    qe::RemoveLogSink(sink);
    qe::SetLogToStderr(true);
    qe::Resources::SetContentRoot(std::filesystem::path(QN_SOURCE_DIR) / "content");
    std::filesystem::remove_all(dir);
  }
};

TEST_F(ResourcesFixture, TextAndTextureByPathMissingGivesNullAndALogLine) {
  std::ofstream(dir / "sub" / "hello.txt") << "hi";
  EXPECT_EQ(qe::Resources::LoadText("sub/hello.txt"), "hi");
  EXPECT_EQ(qe::Resources::LoadText("sub/./hello.txt"), "hi");
  EXPECT_FALSE(qe::Resources::LoadText("sub/none.txt"));
  qe::Image img(4, 2);
  ASSERT_TRUE(qe::WritePng(img, (dir / "pic.png").string()));
  auto tex = qe::Resources::LoadTexture("pic.png");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width, 4);
  EXPECT_EQ(qe::Resources::LoadTexture("pic.png"), tex);  // cached
  EXPECT_EQ(qe::Resources::LoadTexture("nothing.png"), nullptr);
  // One line for the missing text and one for the missing texture; the lower bound leaves room for
  // other lines.
  EXPECT_GE(logs.size(), 2u);
}

TEST_F(ResourcesFixture, PathsOutsideTheContentFolderAreRefused) {
  std::ofstream(dir.parent_path() / "quennel-secret.txt") << "secret";
  // The second path goes down one folder and up two, so it reaches the same existing file as the
  // first without starting with "..".
  for (const char* p : {"../quennel-secret.txt", "sub/../../quennel-secret.txt", "/etc/passwd", "/dev/zero", ""})
    EXPECT_FALSE(qe::Resources::LoadText(p)) << p;
  // Inside the folder, only files are read: a folder or a link to a device is refused.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
  for (const char* p : {"sub", "zero.txt"}) {
    EXPECT_FALSE(qe::Resources::LoadText(p)) << p;
    EXPECT_EQ(qe::Resources::LoadTexture(p), nullptr) << p;
  }
  // It lies beside dir, so TearDown's remove_all would not take it.
  std::filesystem::remove(dir.parent_path() / "quennel-secret.txt");
}

TEST_F(ResourcesFixture, TemplatesAndAudioWithoutASystem) {
  qe::Engine engine;
  auto& t = engine.CreateTemplate("Dot");
  qe::Resources::RegisterTemplate("prefabs/dot", &t);
  EXPECT_EQ(qe::Resources::LoadTemplate("prefabs/dot"), &t);
  EXPECT_EQ(qe::Resources::LoadTemplate("prefabs/none"), nullptr);
  EXPECT_EQ(qe::Resources::LoadAudio("sounds/shot.wav"), nullptr);
}

}  // namespace
