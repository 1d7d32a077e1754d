// Queue places on every supported screen shape: inside the view the camera shows at rest
// (clear of the banner), apart, on their own side of the head, and the designed diagonal
// wherever it fits.
#include "game/gameplay/queue_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/gameplay/camera_size_manager.h"

namespace {

using namespace Tamarow::Quennel2_Velloran;

constexpr float kSpacing = 1.1f;  // a dot of width 1 and its gap
constexpr qe::Vec2 kBottomHead{0, -13}, kTopHead{0, 13};

struct Screen {
  const char* name;
  float w, h;
};
constexpr Screen k16x9{"9:16", 1080, 1920}, k20x9{"9:20", 1080, 2400};
constexpr Screen kScreens[] = {k16x9,
                               {"9:19.5", 1080, 2340},
                               k20x9,
                               {"3:4", 1440, 1920},
                               {"1:1", 1080, 1080},
                               {"4:3 landscape", 1440, 1080},
                               {"16:9 landscape", 1920, 1080},
                               {"21:9 landscape", 2520, 1080},
                               {"16:9 landscape window", 960, 540}};

/// The banner strip as the game reserves it: 50 density-independent pixels at a phone's
/// density (3), at most a tenth of the screen, and the backdrop's edge.
int Banner(const Screen& s) { return static_cast<int>(std::min(150.f, s.h / 10)) + 5; }

ViewRect ViewOf(const Screen& s, int banner = 0) {
  const float size = CameraSizeManager::SizeFor(static_cast<int>(s.w), static_cast<int>(s.h));
  return QueueView(CameraSizeManager::kRestCentre, size, {s.w, s.h}, banner);
}

/// Every slot with its whole dot inside `v`, on the queue's own side of the head (the
/// other corners hold the buttons and labels); returns the closest two slots' distance.
float CheckInside(const std::vector<qe::Vec2>& slots, const ViewRect& v, bool bottom, const std::string& where) {
  const qe::Vec2 head = bottom ? kBottomHead : kTopHead;
  float closest = 1e9f;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const qe::Vec2 p = slots[i];
    const std::string at = where + ", slot " + std::to_string(i);
    EXPECT_GE(p.x - 0.5f, v.left - 1e-3f) << at;
    EXPECT_LE(p.x + 0.5f, v.right + 1e-3f) << at;
    EXPECT_GE(p.y - 0.5f, v.bottom - 1e-3f) << at;
    EXPECT_LE(p.y + 0.5f, v.top + 1e-3f) << at;
    EXPECT_TRUE(bottom ? p.x >= head.x && p.y <= head.y : p.x <= head.x && p.y >= head.y) << at;
    for (std::size_t j = 0; j < i; ++j) closest = std::min(closest, std::hypot(p.x - slots[j].x, p.y - slots[j].y));
  }
  return closest;
}

TEST(QueueLayoutTest, EveryQueuedDotStaysInsideTheViewAndClearOfTheOthers) {
  // Up to the longest queue of the level table, with and without the banner.
  std::vector<qe::Vec2> slots;
  for (const Screen& screen : kScreens) {
    for (int banner : {0, Banner(screen)}) {
      const ViewRect v = ViewOf(screen, banner);
      for (bool bottom : {true, false}) {
        const qe::Vec2 head = bottom ? kBottomHead : kTopHead;
        for (int n = 1; n <= 30; ++n) {
          QueueSlots(n, kSpacing, head, bottom, v, slots);
          ASSERT_EQ(slots.size(), static_cast<std::size_t>(n));
          const std::string where = std::string(screen.name) + (banner ? " with banner" : "") +
                                    (bottom ? ", bottom " : ", top ") + std::to_string(n) + " dots";
          EXPECT_EQ(slots[0].x, head.x) << where;
          EXPECT_EQ(slots[0].y, head.y) << where;
          const float closest = CheckInside(slots, v, bottom, where);
          if (n > 1) {
            EXPECT_GE(closest, kSpacing - 1e-4f) << where;
          }
        }
      }
    }
  }
}

TEST(QueueLayoutTest, AQueueLongerThanTheViewHoldsComesCloserTogetherAndStaysInside) {
  std::vector<qe::Vec2> slots;
  for (const Screen& screen : kScreens) {
    const ViewRect v = ViewOf(screen, Banner(screen));
    for (bool bottom : {true, false}) {
      QueueSlots(90, kSpacing, bottom ? kBottomHead : kTopHead, bottom, v, slots);
      const std::string where = std::string(screen.name) + (bottom ? ", bottom" : ", top");
      const float closest = CheckInside(slots, v, bottom, where);
      EXPECT_GT(closest, 0.4f * kSpacing) << where;
      EXPECT_LE(closest, kSpacing + 1e-4f) << where;
    }
  }
}

TEST(QueueLayoutTest, TheBannerTakesItsShareOfTheViewsBottom) {
  // 1920 pixels show 40 units: 192 pixels of banner are 4 units.
  const ViewRect plain = ViewOf(k16x9), banner = ViewOf(k16x9, 192);
  EXPECT_FLOAT_EQ(plain.bottom, -21);
  EXPECT_FLOAT_EQ(banner.bottom, -17);
  EXPECT_FLOAT_EQ(banner.top, plain.top);
  EXPECT_FLOAT_EQ(banner.left, -11.25f);
}

TEST(QueueLayoutTest, TheDesignedDiagonalWhereItFits) {
  std::vector<qe::Vec2> slots;
  const ViewRect v = ViewOf(k16x9);
  QueueSlots(8, kSpacing, kBottomHead, true, v, slots);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].x, kSpacing * i);
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].y, -13 - 0.5f * kSpacing * i);
  }
  QueueSlots(5, kSpacing, kTopHead, false, v, slots);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].x, -kSpacing * i);
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].y, 13 + 0.5f * kSpacing * i);
  }
}

TEST(QueueLayoutTest, ALongQueueFoldsIntoLanesThatKeepTheSlope) {
  // Twenty dots on 9:20: the diagonal would run off the right edge after ten.
  std::vector<qe::Vec2> slots;
  QueueSlots(20, kSpacing, kBottomHead, true, ViewOf(k20x9), slots);
  EXPECT_FLOAT_EQ(slots[9].x, 9 * kSpacing);
  EXPECT_FLOAT_EQ(slots[10].x, 0);
  EXPECT_FLOAT_EQ(slots[10].y, -13 - kSpacing);
  EXPECT_NEAR(slots[11].y - slots[10].y, -0.5f * kSpacing, 1e-5f);
}

}  // namespace
