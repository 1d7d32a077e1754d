// Queue places on every supported screen shape: inside the view, apart, and the designed
// diagonal wherever it fits.
#include "game/gameplay/queue_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/camera_size_manager.h"

namespace {

using namespace Tamarow::Quennel2_Velloran;

constexpr float kSpacing = 1.1f;  // a dot of width 1 and its gap

struct Screen {
  const char* name;
  float w, h;
};
constexpr Screen kScreens[] = {{"16:9", 1080, 1920}, {"20:9", 1080, 2400}, {"4:3", 1440, 1920}, {"19.5:9", 1080, 2340}};

// The view is centred on (0, -1). At 16:9 it is 40 units high, so it runs from y = -21 to 19 and,
// at 22.5 units wide, from x = -11.25 to 11.25.
ViewRect ViewOf(const Screen& s) {
  const float size = CameraSizeManager::SizeFor(static_cast<int>(s.w), static_cast<int>(s.h));
  return OrthographicView({0, -1}, size, {s.w, s.h});
}

TEST(QueueLayoutTest, EveryQueuedDotStaysInsideTheViewAndClearOfTheOthers) {
  std::vector<qe::Vec2> slots;
  for (const Screen& screen : kScreens) {
    const ViewRect v = ViewOf(screen);
    for (bool bottom : {true, false}) {
      const qe::Vec2 head{0, bottom ? -13.f : 13.f};
      for (int n = 1; n <= 30; ++n) {
        QueueSlots(n, kSpacing, head, bottom, v, slots);
        // The vector is reused between calls, and after 30 slots the next queue asks for 1, so the
        // old contents must be replaced rather than added to.
        ASSERT_EQ(slots.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(slots[0].x, head.x);
        EXPECT_EQ(slots[0].y, head.y);
        for (int i = 0; i < n; ++i) {
          const qe::Vec2 p = slots[static_cast<std::size_t>(i)];
          const std::string where = std::string(screen.name) + (bottom ? " bottom " : " top ") + std::to_string(n) +
                                    " dots, slot " + std::to_string(i);
          // Half a unit is the radius of a dot of width 1; the small slack absorbs float rounding.
          EXPECT_GE(p.x - 0.5f, v.left - 1e-3f) << where;
          EXPECT_LE(p.x + 0.5f, v.right + 1e-3f) << where;
          EXPECT_GE(p.y - 0.5f, v.bottom - 1e-3f) << where;
          EXPECT_LE(p.y + 0.5f, v.top + 1e-3f) << where;
          for (int j = 0; j < i; ++j) {
            const qe::Vec2 q = slots[static_cast<std::size_t>(j)];
            // Centres at least 1 apart mean that two dots of width 1 do not overlap. Running j
            // below i tests each pair once.
            EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), 1.0f) << where << " against " << j;
          }
        }
      }
    }
  }
}

TEST(QueueLayoutTest, TheDesignedDiagonalWhereItFits) {
  std::vector<qe::Vec2> slots;
  const ViewRect v = ViewOf(kScreens[0]);
  QueueSlots(8, kSpacing, {0, -13}, true, v, slots);
  for (int i = 0; i < 8; ++i) {
    // The bottom queue runs right and down at half slope: slot 7 sits at (7.7, -16.85). The top
    // queue mirrors it to the left and up, with slot 4 at (-4.4, 15.2).
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].x, kSpacing * i);
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].y, -13 - 0.5f * kSpacing * i);
  }
  QueueSlots(5, kSpacing, {0, 13}, false, v, slots);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].x, -kSpacing * i);
    EXPECT_FLOAT_EQ(slots[static_cast<std::size_t>(i)].y, 13 + 0.5f * kSpacing * i);
  }
}

TEST(QueueLayoutTest, ALongQueueFoldsIntoLanesThatKeepTheSlope) {
  // Twenty dots on 20:9: the diagonal would run off the right edge after ten.
  std::vector<qe::Vec2> slots;
  QueueSlots(20, kSpacing, {0, -13}, true, ViewOf(kScreens[1]), slots);
  // Slot 9 ends the first lane at x = 9.9. Slot 10 goes back to x = 0 one spacing below the head,
  // at y = -14.1, and slot 11 drops another 0.55, so the second lane runs parallel to the first.
  EXPECT_FLOAT_EQ(slots[9].x, 9 * kSpacing);
  EXPECT_FLOAT_EQ(slots[10].x, 0);
  EXPECT_FLOAT_EQ(slots[10].y, -13 - kSpacing);
  EXPECT_NEAR(slots[11].y - slots[10].y, -0.5f * kSpacing, 1e-5f);
}

}  // namespace
