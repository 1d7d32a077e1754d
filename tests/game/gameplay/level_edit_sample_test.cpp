// The sample level-editing text in content/ parses and applies as a designer expects.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "game/gameplay/level_edit.h"
#include "game/gameplay/level_manager.h"

namespace {
using namespace Tamarow::Quennel2_Velloran;

// Binary mode keeps the line ends exactly as stored. A file that cannot be opened yields an empty
// string, which the test's first assertion turns into a clear failure.
std::string ReadSample() {
  std::ifstream in(std::string(QN_SOURCE_DIR) + "/content/levels/level_edit_sample.tsv", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LevelEditSampleTest, SampleTextAppliesAllButItsLastRowWhenTheSceneStarts) {
  const std::string text = ReadSample();
  ASSERT_FALSE(text.empty());
  std::string crlf;
  // Each "\n" becomes "\r\n", so the same rows are applied once with each kind of line end.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& variant : {text, crlf}) {
    qe::Engine engine;
    auto& lm = engine.CreateGameObject("LevelManager").AddComponent<LevelManager>();
    // Eight entries are more than the five rows that get applied, so entry 5 can be compared with
    // its saved copy to show that the last row left it alone.
    for (int i = 1; i <= 8; ++i) lm.levels.emplace_back(i);
    const std::vector<Level> before = lm.levels;
    auto& edit = engine.CreateGameObject("LevelEdit").AddComponent<LevelEdit>();
    // Both fields must be set before the frame runs, because the text is applied when the
    // component starts.
    edit.DoReset = true;
    edit.DataText = variant;
    engine.Frame(1.0 / 60);

    ASSERT_EQ(edit.EditLevelDatas.size(), 6u);
    const EditLevelData& fourth = edit.EditLevelDatas[3];
    EXPECT_EQ(fourth.levelNumber, 4);
    EXPECT_EQ(fourth.onCenter3, 1);
    EXPECT_EQ(fourth.topLine2, 1);
    EXPECT_EQ(fourth.rightFan, 1);
    EXPECT_TRUE(fourth.isRandom);
    // Rows 1 to 5 went into entries 0 to 4; the sixth (last) row changed nothing.
    EXPECT_EQ(lm.levels[2].topFan, 1);
    EXPECT_EQ(lm.levels[2].onCenter2, 2);
    EXPECT_EQ(lm.levels[4].bottomLine4, 1);
    EXPECT_TRUE(lm.levels[4].isRandom);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(lm.levels[i].levelNumber, static_cast<int>(i) + 1);
      // The rotation fields must survive the edit, so they are compared with the copy taken before
      // it.
      EXPECT_EQ(lm.levels[i].rotateDelay, before[i].rotateDelay);
      EXPECT_EQ(lm.levels[i].rotateEase, before[i].rotateEase);
      EXPECT_EQ(lm.levels[i].rotateLoopType, before[i].rotateLoopType);
    }
    EXPECT_EQ(lm.levels[5], before[5]);
  }
}

}  // namespace
