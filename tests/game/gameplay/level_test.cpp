/*
 * Checks how a level's fields follow from its number, how large numbers fold back into the table,
 * and how levels travel as tab-separated text. The two text readers treat errors differently:
 * ParseLevelTable finds columns by the heading, then skips and reports a bad row, while LevelEdit
 * takes columns by position and applies nothing once a row fails. LevelManager looks levels up by
 * place, counting from 1, so the order of the table matters as much as its contents. The LevelEdit
 * tests share an engine whose manager starts with five constructed levels, which an edit
 * overwrites.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/store/active_store.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_edit.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/level_table.h"

namespace {
using namespace Tamarow::Quennel2_Velloran;

struct Expect {
  int level, onCenter1, bottomLine1;
  float delay;
  int ease;
  int loop;
};

TEST(LevelConstructorTest, RulesOfTheNumber) {
  // From level 5 on, and for 0, these rows fit onCenter1 = 9 - level % 10 and bottomLine1 = 6 +
  // level % 10: level 36 gives 3 and 12. Levels 1 to 4 have smaller boards of their own. The ease
  // fits level % 38, except that remainders 23 to 25 give 26 and 36 to 37 give 0: 600 leaves 30.
  // The pair 600 and 601 marks where the loop type changes from 2 to 1.
  const Expect cases[] = {
      {1, 0, 3, 9, 1, 2},    {2, 2, 4, 12, 2, 2},   {3, 4, 5, 10, 3, 2},   {4, 5, 6, 11, 4, 2},
      {5, 4, 11, 8, 5, 2},   {10, 9, 6, 11, 10, 2}, {20, 9, 6, 12, 20, 2}, {21, 8, 7, 8, 21, 2},
      {22, 7, 8, 9, 22, 2},  {23, 6, 9, 6, 26, 2},  {24, 5, 10, 8, 26, 2}, {25, 4, 11, 7, 26, 2},
      {26, 3, 12, 10, 26, 2}, {29, 0, 15, 6, 29, 2}, {30, 9, 6, 10, 30, 2}, {36, 3, 12, 10, 0, 2},
      {37, 2, 13, 9, 0, 2},  {38, 1, 14, 12, 0, 2}, {39, 0, 15, 10, 1, 2},  {600, 9, 6, 10, 30, 2},
      {601, 8, 7, 9, 31, 1}, {0, 9, 6, 10, 0, 2},
  };
  for (const Expect& e : cases) {
    Level l(e.level);
    EXPECT_EQ(l.levelNumber, e.level);
    EXPECT_EQ(l.onCenter1, e.onCenter1) << e.level;
    EXPECT_EQ(l.bottomLine1, e.bottomLine1) << e.level;
    EXPECT_FLOAT_EQ(l.rotateDelay, e.delay) << e.level;
    EXPECT_EQ(static_cast<int>(l.rotateEase), e.ease) << e.level;
    EXPECT_EQ(static_cast<int>(l.rotateLoopType), e.loop) << e.level;
    EXPECT_EQ(l.onCenter2 + l.bottomLine2 + l.topLine1 + l.leftFan, 0);
  }
}

TEST(LevelConstructorTest, AboveTheTableDescribesTheLevelAndLeavesTheStoreAlone) {
  qe::KvStore store;
  // Installed before the level is built, so that a write made by the constructor would show up as
  // a key in this store.
  qe::SetActiveStore(&store);
  Level l(1201);
  EXPECT_EQ(l.onCenter1, 8);
  EXPECT_EQ(l.bottomLine1, 7);
  EXPECT_FLOAT_EQ(l.rotateDelay, 9);
  EXPECT_EQ(l.rotateLoopType, LevelLoopType::Yoyo);
  EXPECT_EQ(l.rotateEase, LevelEase::InBack);
  EXPECT_FALSE(store.HasKey("LevelUnlocked"));
  EXPECT_FALSE(store.HasKey("LastPlayed"));
  // The store is a local of this test, so the active pointer must be dropped before it goes out of
  // scope.
  qe::SetActiveStore(nullptr);
  // The labels differ from the field names: numberDotsToCreate shows bottomLine1 (7) and
  // numberDotsOnCircle shows onCenter1 (8). The ease has no equals sign.
  EXPECT_EQ(l.ToString(),
            "levelNumber = 1201 - numberDotsToCreate = 7 - numberDotsOnCircle = 8 - rotateDelay = 9 - rotateVector = "
            "(0.0, 0.0, -1.0) - rotateEase InBack - rotateLoopType = Yoyo");
}

// Numbers up to 1200 stay as they are. Above that the pairs fit 100 + (n - 1200) % 1000: 2199
// gives 100 + 999 = 1099, and 2200 wraps to 100.
TEST(LevelFoldTest, CyclesThroughEntries100To1099) {
  for (auto [in, out] : std::vector<std::pair<int, int>>{{1, 1}, {1200, 1200}, {1201, 101}, {2199, 1099}, {2200, 100}, {3200, 100}})
    EXPECT_EQ(FoldLevel(in), out) << in;
}

TEST(LevelManagerTest, GetLevelBounds) {
  qe::Engine engine;
  auto& lm = engine.CreateGameObject("LevelManager").AddComponent<LevelManager>();
  // The instance must be set by the time AddComponent returns, as no frame has run yet.
  EXPECT_EQ(LevelManager::instance, &lm);
  lm.levels = {Level(1), Level(2)};
  EXPECT_EQ(lm.GetLevel(2).levelNumber, 2);
  // Comparing addresses proves that the caller gets the stored element itself, so a change made
  // through the reference reaches the table.
  EXPECT_EQ(&lm.GetLevel(1), &lm.levels[0]);
  EXPECT_THROW(lm.GetLevel(0), std::out_of_range);
  EXPECT_THROW(lm.GetLevel(3), std::out_of_range);
}

TEST(LevelTableTest, RoundTripAndBadRows) {
  std::vector<Level> levels;
  for (int i = 1; i <= 50; ++i) {
    Level l(i);
    l.topLine3 = i % 4;
    l.rotateRight = i % 2;
    l.isRandom = i % 3 == 0;
    // 7.25 is exact in binary, so the comparison of whole levels below isn't upset by rounding on
    // the way through text.
    l.rotateDelay = 7.25f;
    levels.push_back(l);
  }
  const std::string text = WriteLevelTable(levels);
  auto parsed = ParseLevelTable(text);
  EXPECT_TRUE(parsed.issues.empty());
  EXPECT_EQ(parsed.levels, levels);

  auto bad = ParseLevelTable(LevelTableHeading() + "\n# a comment\n1\t2\n" +
                             WriteLevelTable({Level(3)}).substr(LevelTableHeading().size() + 1) +
                             "x\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t8\t0\t20\t2\n");
  EXPECT_EQ(bad.levels.size(), 1u);
  ASSERT_EQ(bad.issues.size(), 2u);
  EXPECT_EQ(bad.issues[0].line, 3);

  // Names are accepted for curves and loop modes; columns may come in any order.
  auto named = ParseLevelTable("rotateEase\tlevelNumber\trotateLoopType\nOutBounce\t7\tRestart\n");
  // The heading names just three columns, which is enough for a row to be accepted.
  ASSERT_EQ(named.levels.size(), 1u);
  EXPECT_EQ(named.levels[0].rotateEase, LevelEase::OutBounce);
  EXPECT_EQ(named.levels[0].levelNumber, 7);
  EXPECT_EQ(named.levels[0].rotateLoopType, LevelLoopType::Restart);
}

// A number followed by anything else ("5x", "2.5x", "3x" for a curve) is not read as
// its leading digits: the row is reported, naming the column and the cell, and skipped.
TEST(LevelTableTest, ACellWithTrailingCharactersIsReportedNotRead) {
  Level level(5);
  // Gives the row a cell with a decimal point, so that "2.5x" is tried as well as whole numbers.
  level.rotateDelay = 2.5f;
  const std::string heading = LevelTableHeading();
  const std::string row = WriteLevelTable({level}).substr(heading.size() + 1);
  const auto split = [](const std::string& line) {
    // Starts with one empty cell, so a line with n tabs always gives n + 1 cells, even where a
    // cell is empty.
    std::vector<std::string> out(1);
    for (char c : line) {
      if (c == '\t') {
        out.emplace_back();
      } else {
        out.back().push_back(c);
      }
    }
    return out;
  };
  const std::vector<std::string> names = split(heading), cells = split(row.substr(0, row.find('\n')));
  // The loop indexes both lists with the same column, so a difference in length has to end the
  // test here.
  ASSERT_EQ(names.size(), cells.size());
  for (std::size_t column = 0; column < names.size(); ++column) {
    std::string bad;
    // Rebuilds the whole row with an "x" after one cell, so each pass spoils a single column and
    // must produce exactly one issue.
    for (std::size_t i = 0; i < cells.size(); ++i) bad += (i ? "\t" : "") + cells[i] + (i == column ? "x" : "");
    const LevelTableParse parsed = ParseLevelTable(heading + "\n" + bad + "\n");
    SCOPED_TRACE(names[column]);
    EXPECT_TRUE(parsed.levels.empty());
    ASSERT_EQ(parsed.issues.size(), 1u);
    EXPECT_EQ(parsed.issues[0].line, 2);
    EXPECT_NE(parsed.issues[0].message.find(names[column]), std::string::npos) << parsed.issues[0].message;
    EXPECT_NE(parsed.issues[0].message.find(cells[column] + "x"), std::string::npos) << parsed.issues[0].message;
  }
}

TEST(LevelTableTest, CommittedTableHasEveryLevel) {
  auto table = LoadLevelTable(DefaultLevelTablePath());
  ASSERT_GE(table.size(), 1200u);
  // GetLevel looks up by position, so row i must hold level i + 1. FoldLevel returns numbers up to
  // 1200 unchanged, which is why at least that many rows are required.
  for (int i = 0; i < 1200; ++i) EXPECT_EQ(table[static_cast<std::size_t>(i)].levelNumber, i + 1);
}

struct LevelEditFixture : ::testing::Test {
  // Must be declared before the two references, because their initializers create the components
  // through it.
  qe::Engine engine;
  LevelManager& lm = engine.CreateGameObject("LM").AddComponent<LevelManager>();
  LevelEdit& edit = engine.CreateGameObject("Edit").AddComponent<LevelEdit>();
  LevelEditFixture() {
    for (int i = 1; i <= 5; ++i) lm.levels.emplace_back(i);
    edit.DoReset = true;
  }
};

TEST_F(LevelEditFixture, AppliesAllButTheLastRowByPosition) {
  // Eighteen columns and one more: the surplus cell is tolerated. The number 50 lands in the first
  // place, since rows are applied by position and not by level number.
  const std::string row50 = "50\t1\t2\t3\t4\t5\t6\t7\t8\t1\t1\t1\t1\t1\t0\t1\t0\t1\textra";
  const std::string row2 = "2\t0\t0\t0\t0\t9\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0";
  for (const char* eol : {"\n", "\r\n"}) {
    // Both line endings run on the same fixture, so the levels and the parsed rows of the first
    // pass have to be cleared.
    lm.levels.clear();
    for (int i = 1; i <= 5; ++i) lm.levels.emplace_back(i);
    edit.EditLevelDatas.clear();
    edit.DataText = std::string("heading") + eol + row50 + eol + row2 + eol + row2 + eol;
    edit.initLevelData();
    edit.EditLevel();
    EXPECT_EQ(edit.EditLevelDatas.size(), 3u);
    EXPECT_EQ(lm.levels[0].levelNumber, 50);
    EXPECT_EQ(lm.levels[0].onCenter4, 4);
    EXPECT_TRUE(lm.levels[0].isRandom);
    EXPECT_FLOAT_EQ(lm.levels[0].rotateDelay, Level(1).rotateDelay);  // rotation fields untouched
    EXPECT_EQ(lm.levels[1].bottomLine1, 9);
    // Had the third row been applied, bottomLine1 would be 9 here instead of the 5 that Level(3)
    // has.
    EXPECT_EQ(lm.levels[2], Level(3));  // the last parsed row is not applied
  }
}

TEST_F(LevelEditFixture, BadRowAppliesNothing) {
  edit.DataText = "h\n1\t0\t0\t0\t0\t9\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n2\t0\tx\n3\t0";
  engine.Frame(0.02);  // Start applies the text
  // The first row was parsed and kept before the second failed, yet it isn't applied: it carries 9
  // for bottomLine1, where Level(1) has 3.
  EXPECT_EQ(edit.EditLevelDatas.size(), 1u);
  EXPECT_EQ(lm.levels[0], Level(1));
}

TEST_F(LevelEditFixture, CountsOutsideTheTableLimitsAreRefused) {
  // A column the board could not build: negative or huge counts, absurd fans.
  for (const char* row : {"1\t-1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
                          "1\t0\t0\t0\t0\t2147483647\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
                          "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t61\t0\t0\t0\t0\t0",
                          "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t-2147483648\t0\t0\t0\t0",
                          "5x\t0\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0",
                          "5\t0\t0\t0\t0\t1x\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"}) {
    EXPECT_THROW(edit.CreateNewLevel(row), LevelEditFormatError) << row;
  }
  // The accepted edge of the range: 60 passes where 61 was refused above, and a fan may be
  // negative although a count may not.
  const auto ok = edit.CreateNewLevel("1\t60\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t60\t-5\t5\t0\t0\t1");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->onCenter1, 60);
  EXPECT_EQ(ok->leftFan, -5);
}

}  // namespace
