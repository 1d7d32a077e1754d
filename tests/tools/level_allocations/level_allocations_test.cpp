// A whole level played to the win through the game's own code allocates nothing once its
// board is built: shots, landings, bursts and the outcome sequence run on pooled and
// reserved memory. The careful player finds the taps first; the count covers the replay.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/gameplay/level_table.h"
#include "tests/support/alloc_counter.h"
#include "tools/level_checker/careful_player.h"
#include "tools/level_checker/playfield.h"

namespace level_checker {
namespace {

struct FrameAllocations {
  long long frame;
  std::uint64_t count;
};

struct ReplayCount {
  bool won = false;
  std::uint64_t total = 0;
  std::vector<FrameAllocations> frames;  ///< the frames that allocated
};

/// Plays the level on a fresh board, tapping on the frames of a careful run, then lets
/// the outcome sequence run. Counts the allocations of every frame after `warmupFrames`.
ReplayCount PlayOnce(const Level& level, std::uint32_t seed, const std::vector<long long>& taps, long long length,
                     long long warmupFrames) {
  Playfield pf(level);
  ReplayCount r;
  pf.Start(seed);
  const long long base = pf.frame();
  std::size_t next = 0;
  auto step = [&] {
    const bool count = pf.frame() - base >= warmupFrames;
    const std::uint64_t before = test_support::AllocationCount();
    pf.Step();
    const std::uint64_t made = test_support::AllocationCount() - before;
    if (count && made > 0) {
      r.total += made;
      r.frames.push_back({pf.frame() - base, made});
    }
  };
  while (!pf.won() && !pf.lost() && pf.frame() - base <= length + 120) {
    if (next < taps.size() && pf.frame() - base == taps[next]) {
      pf.Tap();
      ++next;
    }
    step();
  }
  r.won = pf.won();
  // The outcome sequence runs on after the last landing.
  for (int i = 0; i < 240; ++i) step();
  return r;
}

std::string Describe(const ReplayCount& r) {
  std::string s;
  for (std::size_t i = 0; i < r.frames.size() && i < 12; ++i)
    s += " frame " + std::to_string(r.frames[i].frame) + ": " + std::to_string(r.frames[i].count) + ";";
  return s;
}

TEST(LevelAllocations, PlayedLevelAllocatesNothingAfterWarmup) {
  qe::SetLogToStderr(false);
  const std::vector<Level> table =
      Tamarow::Quennel2_Velloran::LoadLevelTable(Tamarow::Quennel2_Velloran::DefaultLevelTablePath());
  // Four rings, both queues, fans: every kind of shot and landing.
  for (const int number : {300}) {
    SCOPED_TRACE("level " + std::to_string(number));
    const Level& level = table.at(static_cast<std::size_t>(number - 1));
    const RunResult plan = PlayLevel(level, 1);
    ASSERT_TRUE(plan.won) << plan.reason;
    std::vector<long long> taps;
    // The careful run starts on the playfield's first frame.
    for (const ShotRecord& s : plan.shots) taps.push_back(s.frame - 1);
    ASSERT_GE(taps.size(), 3u);
    // A second board in the same process: what the whole program keeps is warm, and the
    // board's own pools are filled when it is built. Its first second is warm-up.
    ASSERT_TRUE(PlayOnce(level, 1, taps, plan.frames, 1 << 30).won) << "the replayed taps did not win";
    const ReplayCount r = PlayOnce(level, 1, taps, plan.frames, 60);
    ASSERT_TRUE(r.won) << "the replayed taps did not win the second game";
    // 219 before the bursts, tween slots, input and lists were pooled or reserved. One
    // allocation is left: at the first landing a pooled dot's child list gets its room.
    // The goal is zero; any new allocation fails here.
    constexpr std::uint64_t kKnownAllocations = 1;
    EXPECT_LE(r.total, kKnownAllocations) << "allocations per level after warm-up, by frame:" << Describe(r);
  }
}

}  // namespace
}  // namespace level_checker
