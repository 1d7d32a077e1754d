/*
 * Writes pictures as PNG, loads them back, and checks that failures are reported by the return
 * value and a log line. Each test works in a scratch folder, while a log sink collects messages in
 * lines, so the line counts add up over the calls of one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/image_loader.h"
#include "engine/render/png_writer.h"

namespace qe {
namespace {

namespace fs = std::filesystem;

class ImageIoTest : public ::testing::Test {
 protected:
  ImageIoTest() : dir(fs::temp_directory_path() / ("qe_image_io_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
    fs::create_directories(dir);
    SetLogToStderr(false);
    sink = AddLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~ImageIoTest() override {
    // The sink's lambda holds this and appends to lines, so it must be gone before the members are
    // destroyed.
    RemoveLogSink(sink);
    SetLogToStderr(true);
    fs::remove_all(dir);
  }
  fs::path dir;
  int sink;
  std::vector<std::string> lines;
};

TEST_F(ImageIoTest, PngRoundTripKeepsEveryByte) {
  Image img(3, 2);
  // 3 x 2 pixels of four bytes make 24 values from 0 to 253, all different, so swapped channels,
  // rows or altered alpha would show.
  for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 11);
  const std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(WritePng(img, path));
  const auto loaded = LoadImageFile(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->rgba, img.rgba);
  // Equal pixels do not mean an equal id: the loaded picture has its own.
  EXPECT_NE(loaded->id, img.id);
}

TEST_F(ImageIoTest, MissingAndCorruptFilesGiveNothingAndALogLine) {
  const std::string missing = (dir / "nope.png").string();
  EXPECT_FALSE(LoadImageFile(missing).has_value());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(missing), std::string::npos);

  const std::string corrupt = (dir / "bad.png").string();
  // The eight signature bytes are correct but no valid chunk follows, so recognising the signature
  // is not enough to accept the file.
  std::ofstream(corrupt, std::ios::binary) << "\x89PNG\r\n\x1a\nthis is not a picture";
  EXPECT_FALSE(LoadImageFile(corrupt).has_value());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find("bad.png"), std::string::npos);

  std::ofstream(dir / "empty.png").close();
  EXPECT_FALSE(LoadImageFile((dir / "empty.png").string()).has_value());
  EXPECT_EQ(lines.size(), 3u);

  // A folder where the picture should be: refused with its reason, nothing thrown.
  fs::create_directory(dir / "folder.png");
  EXPECT_FALSE(LoadImageFile((dir / "folder.png").string()).has_value());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[3].find("is a folder"), std::string::npos) << lines[3];
}

TEST_F(ImageIoTest, UnwritablePathsAndEmptyImagesAreRefused) {
  Image img(2, 2);
  EXPECT_FALSE(WritePng(img, (dir / "no_such_dir" / "x.png").string()));
  // A default Image has no pixels; refusing it must also leave no file behind, as checked below.
  EXPECT_FALSE(WritePng(Image{}, (dir / "empty.png").string()));
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

}  // namespace
}  // namespace qe
