// The soak's verdict: flat memory and bounded counters pass; growth fails.
#include <gtest/gtest.h>

#include "tools/soak/soak_samples.h"

namespace soak {
namespace {

// Builds 21 samples at 0, 100, ... 2000, so a warm-up of 500 still leaves most of the run to
// judge. The fourth value swings between 10 and 12, a counter that moves but stays bounded.
std::vector<Sample> Samples(std::size_t kibStart, std::size_t kibStep, std::size_t objectsStep) {
  std::vector<Sample> v;
  for (int i = 0; i <= 20; ++i)
    v.push_back({i * 100, kibStart + kibStep * static_cast<std::size_t>(i), 500 + objectsStep * static_cast<std::size_t>(i),
                 10 + i % 3, 2, 0});
  return v;
}

TEST(SoakVerdictTest, FlatPassesGrowthFails) {
  EXPECT_TRUE(Judge(Samples(100000, 50, 0), 500, 5.0).ok);          // +0.8 % after warm-up
  const Verdict grown = Judge(Samples(100000, 1000, 0), 500, 5.0);  // +15 %
  EXPECT_FALSE(grown.ok);
  EXPECT_GT(grown.growthPercent, 5.0);
  // Memory is flat here while objects climb from 500 to 560, so the failure must come from the
  // object count.
  const Verdict leaking = Judge(Samples(100000, 0, 3), 500, 5.0);
  EXPECT_FALSE(leaking.ok);
  ASSERT_FALSE(leaking.problems.empty());
  EXPECT_NE(leaking.problems[0].find("objects"), std::string::npos);
  EXPECT_GT(ResidentKiB(), 0u);
}

}  // namespace
}  // namespace soak
