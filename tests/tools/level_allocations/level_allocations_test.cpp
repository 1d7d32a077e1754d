// A whole four-ring level played to the win through the game's own code allocates nothing once its
// board is built: shots, landings, bursts, their sounds and the outcome sequence run on
// pooled and reserved memory. The careful player finds the taps first; the count covers
// the replay, on a board with the engine's audio system: on the silent device (tests and
// the headless driver) and on the SDL device (a window) with SDL's dummy output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sdl_audio_device.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "game/gameplay/level_table.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/sdl_allocation_count.h"
#include "tools/level_checker/careful_player.h"
#include "tools/level_checker/playfield.h"

namespace level_checker {
namespace {

/// Through operator new and through SDL's allocator (SDL and SDL_mixer).
std::uint64_t Allocations() { return test_support::AllocationCount() + test_support::SdlAllocationCount::Count(); }

struct FrameAllocations {
  long long frame;
  std::uint64_t count;
};

struct ReplayCount {
  bool won = false;
  bool lost = false;
  std::uint64_t total = 0;
  std::vector<FrameAllocations> frames;  ///< the frames that allocated
};

/// Plays the level on a fresh board, tapping on the frames of a careful run, then lets
/// the outcome sequence run. Counts the allocations of every frame after `warmupFrames`.
ReplayCount PlayOnce(const Level& level, std::unique_ptr<qe::AudioDevice> audio, std::uint32_t seed,
                     const std::vector<long long>& taps, long long length, long long warmupFrames) {
  Playfield pf(level, std::move(audio));
  ReplayCount r;
  pf.Start(seed);
  const long long base = pf.frame();
  std::size_t next = 0;
  auto step = [&] {
    const bool count = pf.frame() - base >= warmupFrames;
    const std::uint64_t before = Allocations();
    pf.Step();
    const std::uint64_t made = Allocations() - before;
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
  r.lost = pf.lost();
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

enum class Outcome { Won, Lost };

/// How the game runs its sound and journal.
struct Setup {
  const char* name;
  bool sdl;        ///< the window's device (on SDL's dummy output here), else the silent one
  bool recording;  ///< the journal records, as under the headless driver
};
constexpr Setup kSetups[] = {
    {"silent device, journal off", false, false},
    {"silent device, journal recording (headless driver)", false, true},
    {"SDL device, journal off (window)", true, false},
};

std::unique_ptr<qe::AudioDevice> MakeDevice(const Setup& setup) {
  if (!setup.sdl) return std::make_unique<qe::SilentAudioDevice>();
  std::string error;
  qe::SdlAudioOptions options;
  options.driver = "dummy";
  auto device = qe::SdlAudioDevice::Open(options, error);
  if (!device) std::printf("no dummy SDL audio output (%s): the SDL case is left out\n", error.c_str());
  return device;
}

/// Plays the taps on two boards in each setup and expects the second board's frames
/// after its first second to allocate nothing.
void ExpectNoAllocations(const Level& level, const std::vector<long long>& taps, long long length, Outcome outcome) {
  const bool win = outcome == Outcome::Won;
  const test_support::SdlAllocationCount sdlAllocations;
  for (const Setup& setup : kSetups) {
    SCOPED_TRACE(setup.name);
    JournalRecording journal(setup.recording);
    // A second board in the same process: what the whole program keeps is warm (the
    // journal's room among it), and the board's own pools are filled when it is built.
    // Its first second is warm-up.
    auto first = MakeDevice(setup);
    if (!first) continue;
    const ReplayCount warm = PlayOnce(level, std::move(first), 1, taps, length, 1 << 30);
    ASSERT_EQ(warm.won, win) << "the replayed taps did not end as they should";
    qe::Journal::Instance().Drain();
    const ReplayCount r = PlayOnce(level, MakeDevice(setup), 1, taps, length, 60);
    ASSERT_EQ(r.won, win);
    ASSERT_EQ(r.lost, !win);
    EXPECT_EQ(r.total, 0u) << "allocations per level after warm-up, by frame:" << Describe(r);
    if (setup.recording) {
      // The sounds did play: one per dot shot (a tap shoots the head of both queues),
      // and the outcome's.
      const auto entries = qe::Journal::Instance().Drain();
      EXPECT_GE(SoundsOf(entries, "shot"), 5);
      if (win) {
        EXPECT_EQ(SoundsOf(entries, "shot"), level.bottomTotal() + level.topTotal());
      }
      EXPECT_EQ(SoundsOf(entries, win ? "pass" : "fail"), 1);
    }
  }
}

/// Level 847 of the table: its record puts dots on all four rings (2, 4, 4 and 3 standing),
/// both queues bound for every ring (3, 3, 0, 5 below; 2, 2, 10, 9 above) and all four
/// fans: every kind of shot and landing.
constexpr int kFourRingLevel = 847;

const Level& FourRingLevel() {
  static const std::vector<Level> table =
      Tamarow::Quennel2_Velloran::LoadLevelTable(Tamarow::Quennel2_Velloran::DefaultLevelTablePath());
  for (const Level& l : table)
    if (l.levelNumber == kFourRingLevel) return l;
  return table.at(kFourRingLevel - 1);
}

/// The careful player's taps for the level (found once).
const RunResult& Plan() {
  static const RunResult plan = PlayLevel(FourRingLevel(), 1);
  return plan;
}

std::vector<long long> PlannedTaps() {
  std::vector<long long> taps;
  // The careful run starts on the playfield's first frame.
  for (const ShotRecord& s : Plan().shots) taps.push_back(s.frame - 1);
  return taps;
}

// 219 before the bursts, tween slots, input and lists were pooled or reserved; with sound
// on, about 15 more per shot's sound before the voices and journal entries were.
TEST(LevelAllocations, WonLevelAllocatesNothingAfterWarmup) {
  qe::SetLogToStderr(false);
  ASSERT_TRUE(Plan().won) << Plan().reason;
  const std::vector<long long> taps = PlannedTaps();
  ASSERT_GE(taps.size(), 5u);
  ExpectNoAllocations(FourRingLevel(), taps, Plan().frames, Outcome::Won);
}

TEST(LevelAllocations, LostLevelAllocatesNothingAfterWarmup) {
  qe::SetLogToStderr(false);
  ASSERT_TRUE(Plan().won) << Plan().reason;
  // Five careful shots, then blind taps a sixth of a second apart soon hit a dot: the
  // fail sequence runs.
  std::vector<long long> taps = PlannedTaps();
  ASSERT_GE(taps.size(), 6u);
  taps.resize(5);
  const long long fifth = taps.back();
  for (long long f = fifth + 10; f < fifth + 600; f += 10) taps.push_back(f);
  // The fail sequence shakes the camera: its corner list comes from the tween system's pool.
  ExpectNoAllocations(FourRingLevel(), taps, taps.back() + 120, Outcome::Lost);
}

}  // namespace
}  // namespace level_checker
