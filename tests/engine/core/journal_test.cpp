// The event journal: fixed entries (the sounds of every shot) must drain to exactly what
// plain entries would, in the order posted, and once the journal's room has grown,
// posting them allocates nothing, even when the window is full and drops the oldest.
#include "engine/core/journal.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/alloc_counter.h"

namespace qe {
namespace {

using nlohmann::json;

/// Records for the test and leaves the journal as it found it (off, empty, default window).
class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    j.Drain();
    j.SetRecording(true);
    j.SetClock(&clock);
  }
  void TearDown() override {
    j.SetRecording(false);
    j.SetClock(nullptr);
    j.SetCapacity(Journal::kDefaultCapacity);
    j.Drain();
  }
  Journal& j = Journal::Instance();
  double clock = 0;
};

TEST_F(JournalTest, FixedEntriesDrainLikePlainOnesInPostedOrder) {
  const std::string clip = "music2";
  clock = 1.5;
  j.PostFixed("sound", {{"clip", clip}, {"muted", true}});
  j.Post("toast", {{"text", "hello"}, {"position", "top"}});
  clock = 2.25;
  j.PostFixed("game", {{"name", "OnCreateGame"}, {"level", 1200}});
  j.PostFixed("music", {{"action", "stop"}, {"clip", ""}});
  j.PostFixed("game", {{"name", std::string_view("OnFailStart")}});
  j.PostFixed("quiet", {});
  // Longer than a fixed entry holds: kept as a plain entry, the same once drained.
  const std::string longName(Journal::kFixedTextBytes + 1, 'x');
  j.PostFixed("sound", {{"clip", longName}, {"muted", false}});

  std::size_t dropped = 7;
  const auto entries = j.Drain(&dropped);
  EXPECT_EQ(dropped, 0u);
  ASSERT_EQ(entries.size(), 7u);
  const struct {
    double t;
    const char* kind;
    json fields;
  } expected[] = {
      {1.5, "sound", {{"clip", "music2"}, {"muted", true}}},
      {1.5, "toast", {{"text", "hello"}, {"position", "top"}}},
      {2.25, "game", {{"name", "OnCreateGame"}, {"level", 1200}}},
      {2.25, "music", {{"action", "stop"}, {"clip", ""}}},
      {2.25, "game", {{"name", "OnFailStart"}}},
      {2.25, "quiet", json::object()},
      {2.25, "sound", {{"clip", longName}, {"muted", false}}},
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(entries[i].t, expected[i].t);
    EXPECT_EQ(entries[i].kind, expected[i].kind);
    // The text the driver prints, key order and number types included.
    EXPECT_EQ(entries[i].fields.dump(), expected[i].fields.dump());
  }
  EXPECT_EQ(j.size(), 0u);
}

TEST_F(JournalTest, NothingIsKeptWhileNotRecording) {
  j.SetRecording(false);
  const std::uint64_t before = test_support::AllocationCount();
  j.PostFixed("sound", {{"clip", "shot"}, {"muted", false}});
  EXPECT_EQ(test_support::AllocationCount(), before);
  EXPECT_EQ(j.size(), 0u);
  EXPECT_TRUE(j.Drain().empty());
}

TEST_F(JournalTest, AFullWindowDropsTheOldestAndPostingStaysFreeOfAllocations) {
  j.SetCapacity(40);
  // The first round grows the room; later rounds reuse it, wrapping round the ring.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::uint64_t before = test_support::AllocationCount();
    for (int i = 0; i < 100; ++i) j.PostFixed("sound", {{"clip", "shot"}, {"muted", i % 2 == 0}, {"n", i}});
    if (round > 0) {
      EXPECT_EQ(test_support::AllocationCount(), before);
    }
    EXPECT_EQ(j.size(), 40u);
    std::size_t dropped = 0;
    const auto entries = j.Drain(&dropped);
    EXPECT_EQ(dropped, 60u);
    ASSERT_EQ(entries.size(), 40u);
    EXPECT_EQ(entries.front().fields["n"], 60);  // the newest forty, oldest first
    EXPECT_EQ(entries.back().fields["n"], 99);
  }
  // A smaller window drops at once what no longer fits, plain entries included.
  for (int i = 0; i < 10; ++i) j.Post("toast", {{"text", std::to_string(i)}});
  j.SetCapacity(4);
  std::size_t dropped = 0;
  const auto entries = j.Drain(&dropped);
  EXPECT_EQ(dropped, 6u);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].fields["text"], "6");
}

}  // namespace
}  // namespace qe
