// The tween runner allocates nothing in a steady frame: records, callbacks and sequence
// contents are pooled. Counted by the test-support allocation counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/alloc_counter.h"


namespace qe {
namespace {

using TweenAllocationTest = TweenFixture;

struct Relauncher {
  Transform* ring;
  float target;
  Sequence current;
  void Launch() {
    current.Kill();
    current = NewSequence();
    current.Append(DORotate(*ring, target, 0.1f).SetEase(Ease::InOutBack)).SetLoops(2, LoopType::Yoyo);
    current.OnStepComplete([this] { Launch(); });
  }
};

// Tween records are cache-line aligned, so they come through the aligned forms of
// `operator new`: the counter must see those too, or a record allocated mid-play would
// pass unseen.
TEST(AllocationCounter, SeesOverAlignedAllocations) {
  struct alignas(64) Line {
    char bytes[64];
  };
  const std::uint64_t before = test_support::AllocationCount();
  auto one = std::make_unique<Line>();
  auto many = std::make_unique<Line[]>(3);
  EXPECT_EQ(test_support::AllocationCount(), before + 2);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(one.get()) % 64, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(many.get()) % 64, 0u);
}

TEST_F(TweenAllocationTest, SteadyFramesAllocateNothing) {
  std::vector<float> values(500, 0.f);
  for (float& v : values) {
    float* p = &v;
    tweens.To([p] { return *p; }, [p](float x) { *p = x; }, 1.f, 3.f).SetLoops(-1, LoopType::Yoyo);
  }
  std::vector<Relauncher> rings;
  rings.reserve(4);
  for (int i = 0; i < 4; ++i) rings.push_back({&engine.CreateGameObject("Ring").transform(), i % 2 ? 400.f : -400.f, {}});
  for (Relauncher& r : rings) r.Launch();
  Color backdrop;
  int frame = 0, calls = 0;
  auto busyFrame = [&] {
    if (++frame % 5 == 0) {
      // What a shot and a window do: kill, move, fade, call back later.
      DOKill(tr);
      DOMoveY(tr, static_cast<float>(frame % 7), 0.1f).OnUpdate([&calls] { ++calls; });
      TweenOn(obj, &backdrop, [&backdrop] { return backdrop; }, [&backdrop](Color c) { backdrop = c; }, Color::White(), 0.2f);
      tweens.DelayedCall(0.05f, [&calls] { ++calls; }, true);
    }
    engine.Frame(kDt);
  };
  for (int i = 0; i < 240; ++i) busyFrame();
  const long long before = static_cast<long long>(test_support::AllocationCount());
  for (int i = 0; i < 240; ++i) busyFrame();
  EXPECT_EQ(static_cast<long long>(test_support::AllocationCount()) - before, 0);
  EXPECT_GT(calls, 50);
  for (const Relauncher& r : rings) EXPECT_TRUE(r.current.IsActive());
  KillAllTweens();
  Frames(1);
}

}  // namespace
}  // namespace qe
