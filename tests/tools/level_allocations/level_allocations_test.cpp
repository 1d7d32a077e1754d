// A whole level played to the win through the game's own code allocates nothing once its
// board is built: shots, landings, bursts, their sounds and the outcome sequence run on
// pooled and reserved memory. The careful player finds the taps first; the count covers
// the replay, on a board with the engine's audio system on the silent device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/journal.h"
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
  Playfield pf(level, BoardSound::Silent);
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

/// How many sounds of `clip` the journal's entries name.
int SoundsOf(const std::vector<qe::JournalEntry>& entries, const std::string& clip) {
  int n = 0;
  for (const auto& e : entries)
    if (e.kind == "sound" && e.fields.value("clip", "") == clip) ++n;
  return n;
}

/// Journal recording as the game runs it: off in a window, on under the headless driver.
class JournalRecording {
 public:
  explicit JournalRecording(bool on) { qe::Journal::Instance().SetRecording(on); }
  ~JournalRecording() {
    qe::Journal::Instance().SetRecording(false);
    qe::Journal::Instance().Drain();
  }
  JournalRecording(const JournalRecording&) = delete;
  JournalRecording& operator=(const JournalRecording&) = delete;
};

TEST(LevelAllocations, PlayedLevelAllocatesNothingAfterWarmup) {
  qe::SetLogToStderr(false);
  const std::vector<Level> table =
      Tamarow::Quennel2_Velloran::LoadLevelTable(Tamarow::Quennel2_Velloran::DefaultLevelTablePath());
  // Four rings, both queues, fans: every kind of shot and landing.
  const Level& level = table.at(299);
  const RunResult plan = PlayLevel(level, 1);
  ASSERT_TRUE(plan.won) << plan.reason;
  std::vector<long long> taps;
  // The careful run starts on the playfield's first frame.
  for (const ShotRecord& s : plan.shots) taps.push_back(s.frame - 1);
  ASSERT_GE(taps.size(), 3u);
  for (const bool recording : {false, true}) {
    SCOPED_TRACE(recording ? "journal recording (headless driver)" : "journal off (window)");
    JournalRecording journal(recording);
    // A second board in the same process: what the whole program keeps is warm (the
    // journal's room among it), and the board's own pools are filled when it is built.
    // Its first second is warm-up.
    ASSERT_TRUE(PlayOnce(level, 1, taps, plan.frames, 1 << 30).won) << "the replayed taps did not win";
    qe::Journal::Instance().Drain();
    const ReplayCount r = PlayOnce(level, 1, taps, plan.frames, 60);
    ASSERT_TRUE(r.won) << "the replayed taps did not win the second game";
    // 219 before the bursts, tween slots, input and lists were pooled or reserved, 1 more
    // with sound on before its voices and journal entries were.
    EXPECT_EQ(r.total, 0u) << "allocations per level after warm-up, by frame:" << Describe(r);
    if (recording) {
      // The sounds did play: one per shot, and the win's.
      const auto entries = qe::Journal::Instance().Drain();
      EXPECT_EQ(SoundsOf(entries, "shot"), static_cast<int>(taps.size()));
      EXPECT_EQ(SoundsOf(entries, "pass"), 1);
    }
  }
}

}  // namespace
}  // namespace level_checker
