// Running interpolations allocate nothing in a steady frame: the run list, the pools and
// the callback slots keep their room. Counted by the test-support allocation counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/lumora.h"
#include "tests/framework/core/framework_fixture.h"
#include "tests/support/alloc_counter.h"

namespace LumoraEngine::testing {
namespace {

using Interpolations::EaseTypes;
using Interpolations::Interpolable;
using Interpolations::LoopTypes;

using InterpolationAllocationTest = FrameworkTest;

TEST_F(InterpolationAllocationTest, SteadyFramesAllocateNothing) {
  constexpr EaseTypes kCurves[] = {EaseTypes::Linear,    EaseTypes::QuadOut,    EaseTypes::SineInOut,
                                   EaseTypes::ElasticIn, EaseTypes::BounceOutIn, EaseTypes::BackInOut};
  std::vector<float> floats(120, 0.f);
  Vector3 moved{};
  int updates = 0, completions = 0, shortRuns = 0;
  qe::GameObject& holder = engine.CreateGameObject("holder");
  std::vector<std::shared_ptr<Interpolations::Interpolation<float>>> endless;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    float* target = &floats[i];
    auto it = Lumora::To<float>(0.f, 1.f, 0.5f + 0.01f * static_cast<float>(i), [target](float v) { *target = v; });
    it->SetEaseType(kCurves[i % std::size(kCurves)]).SetRepeatCount(-1).SetLoopType(LoopTypes::Reverse);
    if (i % 3 == 0) it->SetBoundObject(holder);
    if (i % 4 == 0) it->SetUpdateCallback([&updates](Interpolable&) { ++updates; });
    it->OnComplete([&completions](Interpolable&) { ++completions; });
    it->Start();
    endless.push_back(std::move(it));
  }
  Lumora::To<Vector3>(Vector3{}, Vector3{1, 2, 3}, 0.7f, [&moved](Vector3 v) { moved = v; })
      ->SetEaseType(EaseTypes::CubicInOut)
      .SetRepeatCount(-1)
      .Start();
  int frame = 0;
  auto busyFrame = [&] {
    // Short animations taken from the pool and finished again, as a menu's fades are.
    if (++frame % 7 == 0) {
      Lumora::To<float>(1.f, 0.f, 0.1f, [](float) {})
          ->SetEaseType(EaseTypes::QuadIn)
          .OnComplete([&shortRuns](Interpolable&) { ++shortRuns; })
          .Start();
    }
    Frames(1, 1.0 / 60.0);
  };
  for (int i = 0; i < 240; ++i) busyFrame();
  const std::uint64_t before = test_support::AllocationCount();
  for (int i = 0; i < 240; ++i) busyFrame();
  EXPECT_EQ(test_support::AllocationCount() - before, 0u);
  // The frames did the work they were counted for.
  EXPECT_GT(updates, 240 * 30);
  EXPECT_GT(completions, 120 * 5);
  EXPECT_GT(shortRuns, 50);
  EXPECT_NE(moved, (Vector3{}));
}

// Instances beyond the pool's stock are new allocations: they must show in the counter
// (so the test above would see one) and start on a cache line.
TEST_F(InterpolationAllocationTest, NewInstancesAreCountedAndStartOnACacheLine) {
  std::vector<std::shared_ptr<Interpolations::Interpolation<float>>> held;
  for (int i = 0; i < 40; ++i) {
    const std::uint64_t before = test_support::AllocationCount();
    held.push_back(Lumora::To<float>(0.f, 1.f, 1.f, [](float) {}));
    if (i >= 10) {  // past the stock
      EXPECT_GE(test_support::AllocationCount() - before, 2u) << "the instance and its shared count, " << i;
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(held.back().get()) % 64, 0u) << "instance " << i;
  }
  held.clear();  // every instance goes back through its own operator delete (ASan checks the pairing)
}

}  // namespace
}  // namespace LumoraEngine::testing
