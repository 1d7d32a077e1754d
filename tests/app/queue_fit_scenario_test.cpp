// Both queues of a level on every screen shape: inside the view the camera shows and clear
// of the banner, for a level built while the camera slides in and after every resize in
// the middle of the level, with nothing of the game changed by the move.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameplay/dot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"
#include "tests/support/game_driver_fixture.h"
#include "tests/support/make_level.h"

namespace {

using nlohmann::json;
using namespace Tamarow::Quennel2_Velloran;

struct QueueFit : app_test::GameDriverFixture {
  static GameManager& gm() { return *GameManager::instance; }

  bool WaitForCreateGame(int level) {
    for (int i = 0; i < 600; ++i) {
      Run("frames 1");
      for (const json& e : OfKind(One("events"), "game"))
        if (e["name"] == "OnCreateGame" && e.value("level", 0) == level) return true;
    }
    return false;
  }

  /// Every queued dot whole inside what the camera shows above the banner, and no two
  /// closer than the queue's spacing.
  void ExpectQueuesInside(const std::string& where) {
    const json s = State();
    const float w = static_cast<float>(host->screen().width), h = static_cast<float>(host->screen().height);
    const float size = s["camera"]["size"], cx = s["camera"]["x"], cy = s["camera"]["y"];
    const float banner = s["ui"]["bannerHeight"];
    const float left = cx - size * w / h, right = cx + size * w / h, top = cy + size;
    const float bottom = cy - size + banner * 2 * size / h;
    const float spacing = gm().sizeDot, r = spacing / 1.1f / 2;  // a dot and its gap; the dot's radius
    ASSERT_GT(spacing, 0);
    for (const std::vector<Dot*>* queue : {&gm().BottomDotsList, &gm().TopDotsList}) {
      for (std::size_t i = 0; i < queue->size(); ++i) {
        const qe::Vec3 p = (*queue)[i]->transform().position();
        const std::string at = where + (queue == &gm().TopDotsList ? ": top " : ": bottom ") + std::to_string(i);
        EXPECT_GE(p.x - r, left - 1e-3f) << at;
        EXPECT_LE(p.x + r, right + 1e-3f) << at;
        EXPECT_GE(p.y - r, bottom - 1e-3f) << at;
        EXPECT_LE(p.y + r, top + 1e-3f) << at;
        for (std::size_t j = 0; j < i; ++j) {
          const qe::Vec3 q = (*queue)[j]->transform().position();
          EXPECT_GE(std::hypot(p.x - q.x, p.y - q.y), spacing - 1e-3f) << at << " against " << j;
        }
      }
    }
  }
};

TEST_F(QueueFit, BothQueuesStayInsideTheViewThroughTheSlideInAndEveryResize) {
  Run("ads interstitial nofill\nwait 1");
  ASSERT_TRUE(LevelManager::instance);
  std::vector<Level>& table = LevelManager::instance->levels;
  ASSERT_GE(table.size(), 2u);
  // Level 1 is won by one tap; level 2, built while the camera slides in from the side,
  // has a long queue at each end.
  table[0] = test_support::MakeLevel({}, {1, 0, 0, 0}, {}, test_support::kStill);
  table[1] = test_support::MakeLevel({}, {6, 6, 4, 0}, {10, 10, 8, 0}, test_support::kStill);
  Run("play 1\nwait 0.7\ntap");
  ASSERT_TRUE(WaitForCreateGame(2));
  ASSERT_GT(std::abs(State()["camera"]["x"].get<double>()), 1.0);  // still sliding in
  Run("wait 1");
  ASSERT_EQ(gm().TopDotsList.size(), 28u);
  ASSERT_EQ(gm().BottomDotsList.size(), 16u);
  ExpectQueuesInside("after the slide-in");

  const json queues = State()["queues"];
  const qe::Vec2 bottomHead{0, gm().CoreDisplacement - 6}, topHead{0, 6 - gm().CoreDisplacement};
  struct Shape {
    int w, h;
  };
  for (const Shape shape : {Shape{1920, 1080}, {1080, 1080}, {1440, 1080}, {2520, 1080}, {960, 540}, {1080, 2400},
                            {1080, 2340}, {1440, 1920}, {1080, 1920}}) {
    const std::string where = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    Run("resize " + std::to_string(shape.w) + " " + std::to_string(shape.h) + "\nframes 1");
    // The move changes no dot's ring, number or order, shoots nothing, and the heads stay
    // where shots leave from.
    const json s = State();
    EXPECT_EQ(s["queues"], queues) << where;
    EXPECT_TRUE(s["flying"].empty()) << where;
    EXPECT_FALSE(s["game"]["isGameOver"]) << where;
    const qe::Vec3 b = gm().BottomDotsList[0]->transform().position(), t = gm().TopDotsList[0]->transform().position();
    EXPECT_NEAR(b.x, bottomHead.x, 1e-4f) << where;
    EXPECT_NEAR(b.y, bottomHead.y, 1e-4f) << where;
    EXPECT_NEAR(t.x, topHead.x, 1e-4f) << where;
    EXPECT_NEAR(t.y, topHead.y, 1e-4f) << where;
    Run("wait 0.3");  // the queue's slide to its new places
    ExpectQueuesInside(where);
  }
}

TEST_F(QueueFit, AResizeOutsideTheScreenLimitsIsRefused) {
  for (const char* bad : {"resize", "resize 1080", "resize 0 1920", "resize 1080 99999", "resize 10.5 1920",
                          "resize x y"})
    EXPECT_TRUE(Try(bad).contains("error")) << bad;
  EXPECT_EQ(host->screen().width, 1080);
  EXPECT_EQ(host->screen().height, 1920);
}

}  // namespace
