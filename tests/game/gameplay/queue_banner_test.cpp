// The banner strip at the bottom of the screen: the bottom queue keeps clear of it.
#include "tests/game/gameplay/board_fixture.h"

namespace gameplay_test {
namespace {

using QueueBannerTest = BoardFixture;

TEST_F(QueueBannerTest, TheBottomQueueStaysAboveTheBannerStrip) {
  // 16:9 at 1920 pixels shows 40 units: 192 pixels of banner are 4 units, so the strip
  // reaches up to y = -21 + 4 (the camera's centre is at -1).
  GameLinks::BannerHeightPixels = [] { return 192; };
  Play(MakeLevel({}, {12, 0, 0, 0}, {}, kStill));
  Wait(0.5);
  GameLinks::BannerHeightPixels = {};
  ASSERT_EQ(gm().BottomDotsList.size(), 12u);
  for (const Dot* d : gm().BottomDotsList) EXPECT_GE(d->transform().position().y - 0.5f, -17.f - 1e-3f);
  EXPECT_FLOAT_EQ(gm().BottomDotsList[0]->transform().position().y, -13);  // the head stays
}

}  // namespace
}  // namespace gameplay_test
