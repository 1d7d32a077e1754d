// The committed level table: every record in range and playable as written, the
// elements the content promises all present, and the levels won by the level checker
// (the first hundred, which every player meets, and a fixed sample of the rest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "game/gameplay/level_table.h"
#include "tools/level_checker/check_summary.h"
#include "tools/level_checker/worker_pool.h"
#include "tools/level_generator/level_designer.h"
#include "tools/level_generator/progression.h"

namespace {

using Tamarow::Quennel2_Velloran::Level;

/// Distance of the entry points (ring radius) of rings 1 to 4.
constexpr float kRingRadius[4] = {4.35f, 6.15f, 7.85f, 9.65f};

std::string ReadCommittedTable() {
  std::ifstream in(Tamarow::Quennel2_Velloran::DefaultLevelTablePath(), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LevelContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qe::SetLogToStderr(false);
    const std::string text = ReadCommittedTable();
    auto parsed = Tamarow::Quennel2_Velloran::ParseLevelTable(text);
    issues = parsed.issues.size();
    table = std::move(parsed.levels);
  }
  static inline std::vector<Level> table;
  static inline std::size_t issues = 0;
};

TEST_F(LevelContent, EveryRecordIsInRangeAndPlayableAsWritten) {
  EXPECT_EQ(issues, 0u);
  ASSERT_EQ(table.size(), 1200u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Level& l = table[i];
    const std::string at = "level " + std::to_string(l.levelNumber);
    EXPECT_EQ(l.levelNumber, static_cast<int>(i) + 1) << "rows are in level order";
    int queued = 0;
    for (int k = 1; k <= 4; ++k) {
      const int standing = l.onCenter(k), total = standing + l.bottomLine(k) + l.topLine(k);
      EXPECT_GE(standing, 0) << at;
      EXPECT_GE(l.bottomLine(k), 0) << at;
      EXPECT_GE(l.topLine(k), 0) << at;
      EXPECT_LE(total, level_generator::kRingCapacity[k - 1]) << at << " ring " << k;
      // Standing dots are spread evenly and must not touch each other at the start.
      if (standing >= 2) {
        const double chord = 2 * kRingRadius[k - 1] * std::sin(3.14159265358979 / standing);
        EXPECT_GT(chord, 1.0) << at << " ring " << k;
      }
      queued += l.bottomLine(k) + l.topLine(k);
    }
    EXPECT_GT(queued, 0) << at;
    EXPECT_GE(l.rotateDelay, 4.f) << at;
    EXPECT_LE(l.rotateDelay, 20.f) << at;
    const int ease = static_cast<int>(l.rotateEase);
    EXPECT_TRUE(ease >= 0 && ease <= 35) << at << ": curve " << ease << " (36 and 37 are the tween library's own)";
    const int loop = static_cast<int>(l.rotateLoopType);
    EXPECT_TRUE(loop >= 0 && loop <= 2) << at;
    for (int fan : {l.leftFan, l.rightFan, l.topFan, l.bottomFan}) EXPECT_TRUE(fan == 0 || fan == 1) << at;
    if (l.levelNumber > level_generator::kTutorialEnd) {
      EXPECT_GE(level_generator::TapsOf(l), 8) << at << " is trivially short";
    }
  }
}

TEST_F(LevelContent, UsesEverythingTheRecordOffers) {
  std::set<int> eases, loops;
  int ring[4] = {}, top = 0, both = 0, fans = 0, shuffled = 0, right = 0;
  for (const Level& l : table) {
    int bottom = 0, topDots = 0;
    for (int k = 1; k <= 4; ++k) {
      ring[k - 1] += l.onCenter(k) + l.bottomLine(k) + l.topLine(k) > 0;
      bottom += l.bottomLine(k);
      topDots += l.topLine(k);
    }
    top += topDots > 0;
    both += bottom > 0 && topDots > 0;
    fans += l.leftFan || l.rightFan || l.topFan || l.bottomFan;
    shuffled += l.isRandom;
    right += l.rotateRight;
    eases.insert(static_cast<int>(l.rotateEase));
    loops.insert(static_cast<int>(l.rotateLoopType));
  }
  for (int k = 0; k < 4; ++k) EXPECT_GT(ring[k], 100) << "ring " << k + 1;
  EXPECT_GT(top, 100);
  EXPECT_GT(both, 100);
  EXPECT_GT(fans, 100);
  EXPECT_GT(shuffled, 100);
  EXPECT_GT(right, 100);
  EXPECT_EQ(loops.size(), 3u);
  EXPECT_EQ(eases.size(), 36u);
  for (int flash = 32; flash <= 35; ++flash) EXPECT_TRUE(eases.count(flash)) << "flash curve " << flash;
}

TEST_F(LevelContent, EachElementArrivesAloneInItsLesson) {
  // Before its lesson no level uses an element; the lesson level uses it.
  using level_generator::Element;
  auto ringUsed = [](const Level& l, int k) { return l.onCenter(k) + l.bottomLine(k) + l.topLine(k) > 0; };
  for (const auto& lesson : level_generator::Lessons()) {
    for (const Level& l : table) {
      bool uses = false;
      switch (lesson.element) {
        case Element::Ring2: uses = ringUsed(l, 2); break;
        case Element::Ring3: uses = ringUsed(l, 3); break;
        case Element::Ring4: uses = ringUsed(l, 4); break;
        case Element::TopQueue: uses = l.topLine1 + l.topLine2 + l.topLine3 + l.topLine4 > 0; break;
        case Element::Fans: uses = l.leftFan || l.rightFan || l.topFan || l.bottomFan; break;
        case Element::Shuffle: uses = l.isRandom; break;
        case Element::TurnRight: uses = l.rotateRight; break;
        case Element::StandingDots: uses = l.onCenter1 + l.onCenter2 + l.onCenter3 + l.onCenter4 > 0; break;
        case Element::FastCycles: uses = l.rotateDelay < 8; break;
        default: continue;
      }
      if (l.levelNumber < lesson.level) {
        EXPECT_FALSE(uses) << lesson.name << " already in level " << l.levelNumber;
      } else if (l.levelNumber == lesson.level) {
        EXPECT_TRUE(uses) << lesson.name << " missing from its lesson";
      }
    }
  }
}

TEST_F(LevelContent, FirstHundredAndASampleOfTheRestAreWonOnEverySeed) {
  ASSERT_GE(table.size(), 1200u);
  std::vector<Level> picked(table.begin(), table.begin() + 100);
  std::mt19937 rng(20240611);
  std::vector<int> rest(1100);
  for (int i = 0; i < 1100; ++i) rest[static_cast<std::size_t>(i)] = 100 + i;
  std::shuffle(rest.begin(), rest.end(), rng);
  for (int i = 0; i < 50; ++i) picked.push_back(table[static_cast<std::size_t>(rest[static_cast<std::size_t>(i)])]);

  level_checker::CheckOptions options;  // the seeds the generator proved them on
  const auto reports = level_checker::CheckLevels(picked, options, 2);
  for (const auto& r : reports) {
    EXPECT_TRUE(r.wonAll()) << "level " << r.levelNumber << " won on " << r.seedsWon << " of " << r.seedsRun
                            << " seeds: " << (r.failures.empty() ? "" : r.failures[0].reason);
    // The player's forecast of the rings must hold, or the checker proves nothing.
    EXPECT_EQ(r.forecastMisses, 0) << "level " << r.levelNumber;
    EXPECT_GE(r.tightest, options.player.margin) << "level " << r.levelNumber;
  }
}

}  // namespace
